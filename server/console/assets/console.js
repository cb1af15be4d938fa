// The console works without this script; it only spares an operator some clicks.
"use strict";

// The seconds field belongs to timed rewards only.
function showTimedFields() {
  const kind = document.getElementById("kind");
  const seconds = document.querySelector("label.timed");
  if (!kind || !seconds) return;
  const update = () => {
    const timed = kind.value === "GOLDUP" || kind.value === "SUCCESSUP";
    seconds.hidden = !timed;
    document.getElementById("seconds").required = timed;
  };
  kind.addEventListener("change", update);
  update();
}

// The health figures follow the server every second while the page is open.
function followHealth() {
  const figures = document.getElementById("health");
  if (!figures) return;
  setInterval(async () => {
    try {
      const answer = await fetch("/health", { credentials: "same-origin", cache: "no-store" });
      if (!answer.ok || answer.redirected) return;
      const page = new DOMParser().parseFromString(await answer.text(), "text/html");
      const fresh = page.getElementById("health");
      if (fresh) figures.replaceChildren(...fresh.childNodes);
    } catch (_) {
      // The next second tries again.
    }
  }, 1000);
}

document.addEventListener("DOMContentLoaded", () => {
  showTimedFields();
  followHealth();
});
