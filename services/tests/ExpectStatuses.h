#pragma once
// Checks the statuses of a table of requests to the stand-in, each row
// traced by its request: GETs of data-service queries and POSTs of control
// requests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

using StatusCases = std::vector<std::pair<std::string, int>>;

// GET {prefix}{query} for each row.
inline void ExpectGetStatuses(httplib::Client& client, const std::string& prefix, const StatusCases& cases) {
  for (const auto& [query, status] : cases) {
    SCOPED_TRACE(query);
    const auto result = client.Get(prefix + query);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, status);
  }
}

// POST /_control/{service}?{query} for each row.
inline void ExpectControlStatuses(httplib::Client& client, const std::string& service, const StatusCases& cases) {
  for (const auto& [query, status] : cases) {
    SCOPED_TRACE(query);
    const auto result = client.Post("/_control/" + service + "?" + query, "", "text/plain");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, status);
  }
}
