#pragma once
// Checks the statuses of a table of requests to the stand-in, each row
// traced by its request: GETs of data-service queries and POSTs of control
// requests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

#include "services/DataFormats.h"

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

// An answer a fault spoilt: none when status < 0; else that status and, for
// flags >= 0, an update packet with those flags whose totalLength is off by
// lengthOffBy, or for flags < 0 an empty body.
inline void ExpectSpoiltPacket(const httplib::Result& answer, int status, int flags, int lengthOffBy = 0) {
  if (status < 0) {
    EXPECT_FALSE(answer);
    return;
  }
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, status);
  if (flags < 0) {
    EXPECT_EQ(answer->body, "");
    return;
  }
  ASSERT_GE(answer->body.size(), Qn::Services::kPacketHeadSize);
  EXPECT_EQ(static_cast<uint8_t>(answer->body[8]), flags);
  EXPECT_EQ(Qn::Services::GetInt32(answer->body, 0), static_cast<int32_t>(answer->body.size()) + lengthOffBy);
}
