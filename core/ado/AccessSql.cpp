/*
 * Rewrites one statement of the Access dialect into SQLite's in a single pass from left to right.
 * TokenEnd finds where tokens end for both its callers: Tokenize, which cuts the text into tokens
 * without their quotes, and RunsUnchanged, which walks the raw text and builds none.
 * TranslateAccessSql asks RunsUnchanged first and makes a Translator when the answer is false. The
 * Translator appends to one output string and remembers the last two tokens that are not blank,
 * the parenthesis depth and a waiting LIMIT, as the meaning of a word depends on what stands
 * before it.
 */
#include "core/ado/AccessSql.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/ado/ComError.h"
#include "core/ado/DbDateTime.h"
#include "core/ado/FieldType.h"
#include "platform/base/TextConvert.h"

namespace {

// Ident is a name in brackets or backquotes; a bare name is a Word, as keywords are. Punct is one
// character, so <= arrives as two tokens and is whole again once both are copied.
enum class Kind { Word, Ident, String, Date, Number, Hex, Param, Punct, Space };

struct Token {
  Kind kind;
  std::u16string text;  // Word, Number, Punct, Space: as written; Ident, String, Date, Hex: the content
  // Keywords are looked up here, so that text can go to the output in the writer's own case.
  std::u16string upper;  // Word only
};

[[noreturn]] void Unsupported(const CString& what) {
  ThrowAdoError(AdoCode::CommandError, u"Access SQL that cannot be translated: " + what);
}

// Each UTF-16 unit from 0x80 up counts as a letter, so accented names and surrogate pairs stay in
// one token.
bool IsWordStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0x80; }
bool IsWordPart(char16_t c) { return IsWordStart(c) || (c >= u'0' && c <= u'9') || c == u'$'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Changes ASCII letters only, which is enough for the ASCII words it is compared with.
std::u16string Upper(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return upper;
}

// The end of a quoted token that opens at i, past its `close`; a doubled
// `close` stands for itself where `doubling`.
size_t QuotedEnd(std::u16string_view sql, size_t i, char16_t close, bool doubling) {
  // In 'it''s' the scan finds a quote at 3 with its twin at 4 and goes on; the quote at 6 has no
  // twin, so the end is 7.
  for (++i; i < sql.size(); ++i) {
    if (sql[i] != close) continue;
    if (!doubling || i + 1 == sql.size() || sql[i + 1] != close) return i + 1;
    ++i;
  }
  Unsupported(FormatString(u"unterminated %s", std::u16string(1, close)));
}

// The kind and the end of the token that starts at i; throws for an
// unterminated quote. The one place that tells where tokens are.
size_t TokenEnd(std::u16string_view sql, size_t i, Kind& kind) {
  const char16_t c = sql[i];
  if (IsSpace(c)) {
    kind = Kind::Space;
    while (i < sql.size() && IsSpace(sql[i])) ++i;
    return i;
  }
  if (c == u'\'' || c == u'"') return kind = Kind::String, QuotedEnd(sql, i, c, true);
  if (c == u'[') return kind = Kind::Ident, QuotedEnd(sql, i, u']', false);
  if (c == u'`') return kind = Kind::Ident, QuotedEnd(sql, i, u'`', false);
  if (c == u'#') return kind = Kind::Date, QuotedEnd(sql, i, u'#', false);
  // Tried before numbers, which would take the 0 and leave x41 as a word. A bare 0x is an empty
  // binary, while 0xyz fails the test and reads as the number 0 and the word xyz.
  if (c == u'0' && i + 1 < sql.size() && (sql[i + 1] == u'x' || sql[i + 1] == u'X') &&
      (i + 2 == sql.size() || IsHexDigit(sql[i + 2]) || !IsWordPart(sql[i + 2]))) {
    kind = Kind::Hex;
    for (i += 2; i < sql.size() && IsHexDigit(sql[i]);) ++i;
    return i;
  }
  // A point starts a number only before a digit: .5 is a number, but the point in t.name is
  // punctuation.
  if (IsDigit(c) || (c == u'.' && i + 1 < sql.size() && IsDigit(sql[i + 1]))) {
    kind = Kind::Number;
    while (i < sql.size() && (IsDigit(sql[i]) || sql[i] == u'.')) ++i;
    if (i < sql.size() && (sql[i] == u'e' || sql[i] == u'E')) {
      // The exponent belongs to the number only when digits follow: 1e5 and 1E-3 are one token,
      // 1else ends after the 1.
      size_t j = i + 1;
      if (j < sql.size() && (sql[j] == u'+' || sql[j] == u'-')) ++j;
      if (j < sql.size() && IsDigit(sql[j])) {
        for (i = j; i < sql.size() && IsDigit(sql[i]);) ++i;
      }
    }
    return i;
  }
  if (IsWordStart(c)) {
    kind = Kind::Word;
    while (i < sql.size() && IsWordPart(sql[i])) ++i;
    return i;
  }
  // What is left is one character long. Each branch moves at least one character on, which is what
  // ends the callers' loops.
  kind = c == u'?' ? Kind::Param : Kind::Punct;
  return i + 1;
}

std::vector<Token> Tokenize(std::u16string_view sql) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < sql.size();) {
    Kind kind;
    const size_t end = TokenEnd(sql, i, kind);
    const std::u16string_view raw = sql.substr(i, end - i);
    i = end;
    switch (kind) {
      case Kind::String: {
        // Without its quotes, a doubled quote read as one.
        std::u16string content;
        // QuotedEnd stopped at the first quote without a twin, so a quote inside is the first of a
        // pair and the extra step passes its twin: 'a''b' gives a'b.
        for (size_t j = 1; j + 1 < raw.size(); ++j) {
          content += raw[j];
          if (raw[j] == raw[0]) ++j;
        }
        tokens.push_back({kind, content, {}});
        break;
      }
      case Kind::Ident:
      case Kind::Date: tokens.push_back({kind, std::u16string(raw.substr(1, raw.size() - 2)), {}}); break;
      case Kind::Hex: tokens.push_back({kind, std::u16string(raw.substr(2)), {}}); break;
      case Kind::Word: tokens.push_back({kind, std::u16string(raw), Upper(raw)}); break;
      default: tokens.push_back({kind, std::u16string(raw), {}}); break;
    }
  }
  return tokens;
}

// Doubling is how SQLite writes a quote inside quotes: it's becomes 'it''s'. Content taken out of
// its Access quotes must go back through here, or a quote in it would end the literal early.
std::u16string QuotedText(std::u16string_view text, char16_t quote) {
  std::u16string quoted(1, quote);
  for (char16_t c : text) {
    quoted += c;
    if (c == quote) quoted += c;
  }
  return quoted + quote;
}

// SQLite's own keyword list keeps words such as IN or VALUES before a parenthesis from being taken
// for function calls.
bool IsKeyword(const std::u16string& upper) {
  const std::string word = ToUtf8(upper);
  return sqlite3_keyword_check(word.data(), static_cast<int>(word.size())) != 0;
}

bool IsTypeName(const std::u16string& upper) {
  return ADODB::FieldTypeOfDeclaration(ToUtf8(upper)).type != ADODB::adEmpty;
}

bool IsOneOf(const std::u16string& upper, std::initializer_list<const char16_t*> words) {
  for (const char16_t* word : words)
    if (upper == word) return true;
  return false;
}

// Serves one statement: Run resets the index but not the output, the limit, the depth or the
// definition flag. A handler that uses up more than its own token leaves m_at on the last one it
// used, and the loop in Run steps past it.
class Translator {
 public:
  explicit Translator(std::u16string_view sql) : m_tokens(Tokenize(sql)) {}

  std::u16string Run() {
    for (m_at = 0; m_at < m_tokens.size(); ++m_at) {
      const Token& token = m_tokens[m_at];
      if (token.kind == Kind::Space) {
        m_out += token.text;
        continue;
      }
      Emit(token);
      // Blanks never get here, so the two memories hold real tokens. After a handler that took
      // several tokens, m_last is the first of them: CDATE, not its closing parenthesis.
      m_before = m_last;
      m_last = token;
    }
    // SQLite wants the limit after ORDER BY, so it waits until the end: SELECT TOP 5 a FROM t
    // ORDER BY a ends in ORDER BY a LIMIT 5.
    if (!m_limit.empty()) m_out += u" LIMIT " + m_limit;
    return m_out;
  }

 private:
  // The index of the next token that is not blank, or the token count.
  size_t Next(size_t from) const {
    while (from < m_tokens.size() && m_tokens[from].kind == Kind::Space) ++from;
    return from;
  }
  // Looks past blanks from `from` on. Words are compared in upper case, so `text` must be upper
  // case too; without it the kind alone decides.
  bool NextIs(size_t from, Kind kind, const char16_t* text = nullptr) const {
    const size_t next = Next(from);
    if (next >= m_tokens.size() || m_tokens[next].kind != kind) return false;
    return !text || (kind == Kind::Word ? m_tokens[next].upper : m_tokens[next].text) == text;
  }
  bool LastIsWord(std::initializer_list<const char16_t*> words) const {
    return m_last.kind == Kind::Word && IsOneOf(m_last.upper, words);
  }
  // Leaves m_at on the next token that is not blank; Run then steps past it, so it is not written.
  void Skip(size_t index) { m_at = Next(index); }

  void Emit(const Token& token) {
    switch (token.kind) {
      case Kind::Word: EmitWord(token); break;
      case Kind::Ident: m_out += QuotedText(token.text, u'"'); break;
      case Kind::String: EmitString(token); break;
      case Kind::Date: m_out += QuotedText(DateText(token.text), u'\''); break;
      // A binary literal needs an even number of digits, so an odd one gets a leading zero: 0xABC
      // becomes X'0ABC'.
      case Kind::Hex: m_out += u"X'" + std::u16string(token.text.size() % 2, u'0') + token.text + u"'"; break;
      case Kind::Number:
      case Kind::Param: m_out += token.text; break;
      case Kind::Punct: EmitPunct(token.text[0]); break;
      case Kind::Space: break;
    }
  }

  void EmitString(const Token& token) {
    std::u16string text = token.text;
    // Only a literal right after LIKE is a pattern: LIKE 'a*b?' becomes LIKE 'a%b_'. A pattern
    // bound to a ? marker is not changed here.
    if (LastIsWord({u"LIKE"})) {
      for (char16_t& c : text) {
        if (c == u'*') c = u'%';
        if (c == u'?') c = u'_';
      }
    }
    m_out += QuotedText(text, u'\'');
  }

  void EmitPunct(char16_t c) {
    if (c == u'(') ++m_depth;
    if (c == u')') --m_depth;
    if (c == u';') {
      // A closing semicolon is dropped, so that a LIMIT can still follow.
      if (Next(m_at + 1) < m_tokens.size()) Unsupported(u"more than one statement");
      return;
    }
    // Access's & takes NULL for empty text; SQLite's || would give NULL.
    if (c == u'&') Unsupported(u"& (concatenation)");
    // "--" and "/*" would open comments in SQLite; in Access they are operators.
    if (!m_out.empty() && ((c == u'-' && m_out.back() == u'-') || (c == u'*' && m_out.back() == u'/'))) m_out += u' ';
    m_out += c;
  }

  void EmitWord(const Token& token) {
    const std::u16string& word = token.upper;
    if (IsOneOf(word, {u"DISTINCTROW", u"TRANSFORM", u"PIVOT", u"PARAMETERS", u"PROCEDURE"})) Unsupported(token.text);
    // Stays set to the end of the statement, as the column types come later. TEMP is listed
    // because CREATE is then not the word just before TABLE.
    if (word == u"TABLE" && LastIsWord({u"CREATE", u"TEMP", u"TEMPORARY", u"ALTER"})) m_tableDefinition = true;
    // TOP is a row limit only between one of these words and a number; a column of that name goes
    // on as a plain word.
    if (word == u"TOP" && LastIsWord({u"SELECT", u"DISTINCT", u"ALL"}) && NextIs(m_at + 1, Kind::Number)) {
      Top();
      return;
    }
    if (word == u"CDATE" && NextIs(m_at + 1, Kind::Punct, u"(")) {
      CDate();
      return;
    }
    // SQLite takes nothing between DELETE and FROM, so the star is passed over.
    if (word == u"DELETE" && NextIs(m_at + 1, Kind::Punct, u"*")) {
      m_out += token.text;
      Skip(m_at + 1);
      return;
    }
    // Has to be caught here: further down the word would be copied as it stands, COUNTER would not
    // become INTEGER and text would get no collation.
    if (IsColumnType()) {
      ColumnType(token);
      return;
    }
    // A type name takes a size in definitions and casts; elsewhere it would
    // be a function (Access's Date() is not SQLite's date()).
    const bool sized = IsTypeName(word) && (m_tableDefinition || LastIsWord({u"AS"}));
    // A word before a parenthesis is refused as a function unless it is an SQLite keyword, a sized
    // type, one of the five aggregates or a name in a place that expects a list, like t in INSERT
    // INTO t (a) or in CREATE INDEX i ON t (a).
    if (NextIs(m_at + 1, Kind::Punct, u"(") && !IsKeyword(word) && !sized &&
        !IsOneOf(word, {u"COUNT", u"SUM", u"AVG", u"MIN", u"MAX"}) &&
        !LastIsWord({u"INTO", u"TABLE", u"ON", u"REFERENCES", u"EXISTS"}))
      Unsupported(u"the function " + CString(token.text));
    m_out += token.text;
  }

  // SELECT TOP n becomes a LIMIT at the end; "TOP n," (with a comma) as well.
  void Top() {
    // The limit is written once, at the end of the whole statement, so it can stand neither for a
    // TOP inside parentheses nor for a second one.
    if (m_depth != 0 || !m_limit.empty()) Unsupported(u"TOP in a subquery");
    const size_t number = Next(m_at + 1);
    m_limit = m_tokens[number].text;
    if (NextIs(number + 1, Kind::Word, u"PERCENT")) Unsupported(u"TOP ... PERCENT");
    // Leaves m_at on the last token used up, so in TOP 5, a the comma goes too.
    m_at = NextIs(number + 1, Kind::Punct, u",") ? Next(number + 1) : number;
  }

  void CDate() {
    // Takes exactly CDATE ( string ), with blanks between, and puts a text literal in place of the
    // whole call. The lookups may run past the last token, so the bounds are tested before a token
    // is read.
    const size_t open = Next(m_at + 1);
    const size_t text = Next(open + 1);
    const size_t close = Next(text + 1);
    if (text >= m_tokens.size() || m_tokens[text].kind != Kind::String || close >= m_tokens.size() ||
        m_tokens[close].text != u")")
      Unsupported(u"CDate of anything but a quoted date-time");
    m_out += QuotedText(DateText(m_tokens[text].text), u'\'');
    m_at = close;
  }

  // Parsing and writing anew gives #...# and CDate('...') the same spelling for the same moment.
  // Text that is no date-time throws instead of reaching SQLite as some other string.
  static std::u16string DateText(const std::u16string& text) {
    COleDateTime value;
    if (!ParseDbDateTime(text, value)) Unsupported(u"the date-time " + CString(text));
    return FormatDbDateTime(value).Str();
  }

  // The word after a column name in a column definition.
  bool IsColumnType() const {
    if (!m_tableDefinition || (m_last.kind != Kind::Word && m_last.kind != Kind::Ident)) return false;
    // In CREATE TABLE t (a TEXT, b LONG), at TEXT m_last is a and m_before is the parenthesis; at
    // LONG they are b and the comma.
    if (m_depth == 1 && m_before.kind == Kind::Punct) return m_before.text == u"(" || m_before.text == u",";
    // Outside parentheses this serves ALTER TABLE t ADD COLUMN c TEXT: at TEXT, m_last is c and
    // m_before is COLUMN.
    return m_depth == 0 && m_before.kind == Kind::Word && IsOneOf(m_before.upper, {u"ADD", u"COLUMN"});
  }

  void ColumnType(const Token& token) {
    // SQLite numbers a column by itself when it is declared INTEGER PRIMARY KEY, and the type must
    // be that very word. The key clause comes from the statement.
    if (IsOneOf(token.upper, {u"AUTOINCREMENT", u"COUNTER"})) {
      if (NextIs(m_at + 1, Kind::Punct, u"(")) Unsupported(token.text + u"(seed, increment)");
      m_out += u"INTEGER";
      return;
    }
    m_out += token.text;
    // A type that is not text is done here; a size behind it, as in DECIMAL(10, 2), is copied by
    // the main loop.
    if (ADODB::VariantTypeOf(ADODB::FieldTypeOfDeclaration(ToUtf8(token.upper)).type) != VT_BSTR) return;
    if (NextIs(m_at + 1, Kind::Punct, u"(")) {
      const size_t open = Next(m_at + 1);
      // The size is copied here because the collation has to follow it: TEXT(50) becomes TEXT(50)
      // COLLATE NOCASE. Starting before the parenthesis keeps the blanks in front of it.
      size_t i = m_at + 1;
      for (; i < m_tokens.size() && m_tokens[i].text != u")"; ++i) {
        // Copied as it stands, anything but a number could open a comment or end the statement.
        if (i > open && m_tokens[i].kind != Kind::Number && m_tokens[i].kind != Kind::Space)
          Unsupported(u"a type size that is not a number");
        m_out += m_tokens[i].text;
      }
      if (i == m_tokens.size()) Unsupported(u"an unclosed type size");
      m_out += u")";
      // Neither parenthesis went through EmitPunct, so m_depth is still right.
      m_at = i;
    }
    // Access compares text without regard to case.
    m_out += u" COLLATE NOCASE";
  }

  std::vector<Token> m_tokens;
  size_t m_at = 0;
  std::u16string m_out;
  std::u16string m_limit;
  int m_depth = 0;
  bool m_tableDefinition = false;
  // Both start as Space, so at the first token no test for a preceding word can match.
  Token m_last{Kind::Space, {}, {}};
  Token m_before{Kind::Space, {}, {}};
};

}  // namespace

// Mirrors the Translator's rules on the raw text. A construct added there must make this return
// false as well, or TranslateAccessSql hands the statement back before the Translator sees it.
bool RunsUnchanged(const CString& statement) {
  const std::u16string_view sql = statement.View();
  // The last token that is not blank, upper case, when it is a word.
  std::u16string lastWord;
  try {
    for (size_t i = 0; i < sql.size();) {
      Kind kind;
      const size_t start = i;
      i = TokenEnd(sql, i, kind);
      switch (kind) {
        // Goes round the clear at the end of the loop, as the Word case does, so LIKE is still
        // remembered when its pattern comes after a blank.
        case Kind::Space: continue;
        case Kind::Number:
        case Kind::Param: break;
        case Kind::String:
          // SQLite reads double quotes as a name first, so such a string must be rewritten; a
          // pattern after LIKE may hold * or ?.
          if (sql[start] != u'\'' || lastWord == u"LIKE") return false;
          break;
        case Kind::Ident:
        case Kind::Date:
        case Kind::Hex: return false;
        case Kind::Punct: {
          const char16_t c = sql[start];
          if (c == u';' || c == u'&') return false;
          // Looks at neighbouring characters: 5 - -3 passes, while 5--3 goes to the Translator,
          // which writes 5- -3.
          if (start > 0 && ((c == u'-' && sql[start - 1] == u'-') || (c == u'*' && sql[start - 1] == u'/')))
            return false;
          break;
        }
        case Kind::Word: {
          std::u16string word = Upper(sql.substr(start, i - start));
          // Some of these words are fine in many statements, such as DELETE FROM t; sending those
          // on costs only the time to translate.
          if (IsOneOf(word, {u"DISTINCTROW", u"TRANSFORM", u"PIVOT", u"PARAMETERS", u"PROCEDURE", u"TABLE", u"TOP",
                             u"CDATE", u"DELETE"}))
            return false;
          size_t next = i;
          while (next < sql.size() && IsSpace(sql[next])) ++next;
          // A call of anything but what SQLite keeps is the translator's to judge.
          if (next < sql.size() && sql[next] == u'(' && !IsKeyword(word) &&
              !IsOneOf(word, {u"COUNT", u"SUM", u"AVG", u"MIN", u"MAX"}) &&
              !IsOneOf(lastWord, {u"INTO", u"ON", u"REFERENCES", u"EXISTS"}))
            return false;
          lastWord = std::move(word);
          continue;
        }
      }
      lastWord.clear();
    }
  } catch (const _com_error&) {
    // The Translator meets the same unterminated quote and throws from there, so the caller still
    // gets the error.
    return false;
  }
  return true;
}

CString TranslateAccessSql(const CString& sql) {
  if (RunsUnchanged(sql)) return sql;
  return CString(Translator(sql.View()).Run());
}
