// The Base64 content of a file reply, read whole and in pieces cut at every
// place: inside the declaration, a tag, a group of four characters, the
// closing "</". The expected contents follow from the rule by hand: the text
// between the first ">" that does not end the declaration and the last "</".
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/common/Base64Content.h"

namespace {

using Qn::App::Base64ContentReader;

std::optional<std::string> ReadInPieces(std::string_view reply, size_t cut1, size_t cut2) {
  Base64ContentReader reader;
  std::string content;
  reader.Feed(reply.substr(0, cut1), content);
  reader.Feed(reply.substr(cut1, cut2 - cut1), content);
  reader.Feed(reply.substr(cut2), content);
  if (!reader.Finish())
    return std::nullopt;
  return content;
}

TEST(Base64ContentTest, TheContentIsTheSameHoweverTheReplyIsCut) {
  struct Row {
    const char* name;
    std::string_view reply;
    std::optional<std::string> content;
  };
  const Row rows[] = {
      {"after the declaration", "<?xml version=\"1.0\"?>\r\n<b>SGk=</b>", "Hi"},
      {"the service's reply", "<?xml version=\"1.0\" encoding=\"utf-8\"?><base64Binary>Zmlyc3Q=</base64Binary>",
       "first"},
      {"line breaks inside", "<b>SGVs\r\nbG8g</b>", "Hello "},
      {"no padding", "<b>SGk</b>", "Hi"},
      {"empty content", "<b></b>", ""},
      {"a first > starts it", ">SGk=</", "Hi"},
      {"only ?> is skipped", "?><b>SGk=</b>", "Hi"},
      {"data after the padding", "<b>SGk=S</b>", std::nullopt},
      {"a lone character", "<b>S</b>", std::nullopt},
      {"a stray character", "<b>S!k=</b>", std::nullopt},
      {"three padding characters", "<b>SGk===</b>", std::nullopt},
      {"no markup", "no markup", std::nullopt},
      {"an empty element", "<?xml version=\"1.0\"?><empty/>", std::nullopt},
      {"an element inside", "<a><b>SGk=</b></a>", std::nullopt},
      {"a later closing tag", "<b>SGk=</b></c>", std::nullopt},
      {"a tag inside the content", "<b>SG<c/>k=</b>", std::nullopt},
      {"a closing tag before the start only", "</x>SGk=", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Qn::App::ExtractBase64Content(row.reply), row.content);
    for (size_t cut1 = 0; cut1 <= row.reply.size(); ++cut1)
      for (size_t cut2 = cut1; cut2 <= row.reply.size(); ++cut2)
        ASSERT_EQ(ReadInPieces(row.reply, cut1, cut2), row.content) << "cut at " << cut1 << " and " << cut2;
    Base64ContentReader reader;
    std::string content;
    for (const char c : row.reply)
      reader.Feed(std::string_view(&c, 1), content);
    EXPECT_EQ(reader.Finish() ? std::optional(content) : std::nullopt, row.content) << "byte by byte";
  }
}

}  // namespace
