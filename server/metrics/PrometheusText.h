#pragma once
#include <string>

#include "server/metrics/HealthFigures.h"
#include "server/metrics/ServerMetrics.h"

class Database;

// The figures in Prometheus's text exposition format (version 0.0.4), for /metrics: the
// game port's requests, failures and latency histogram by page and the refused coupon
// tries since start, then the health page's own figures as gauges.
std::string prometheusText(const ServerMetrics::Totals& totals, const HealthFigures& health);
// The same from one reading of the server's figures now.
std::string prometheusText(const ServerMetrics& metrics, Database& database);
