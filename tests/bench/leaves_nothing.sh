#!/usr/bin/env bash
# Runs a program with a fresh, empty temporary folder and fails unless it exits with
# status 0 and leaves that folder empty.
set -uo pipefail
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
TMPDIR="$scratch" "$@" >/dev/null
status=$?
if [ "$status" -ne 0 ]; then
  echo "$1 exited with status $status"
  exit 1
fi
left="$(ls -A "$scratch")"
if [ -n "$left" ]; then
  echo "$1 left behind in its temporary folder: $left"
  exit 1
fi
