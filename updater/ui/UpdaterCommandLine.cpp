/*
 * Reads the updater's arguments by position, mode, program path, then switch, and joins them for
 * the log.
 */
#include "updater/ui/UpdaterCommandLine.h"

namespace Qn::Updater {

namespace {

// The letter after `lead` in an argument of exactly two characters, else 0.
char16_t LetterAfter(const std::vector<CString>& arguments, size_t index, char16_t lead) {
  if (index >= arguments.size() || arguments[index].GetLength() != 2 || arguments[index][0] != lead)
    return 0;
  return arguments[index][1];
}

}  // namespace

// Without a valid mode in first place the rest is ignored, so "/s" alone yields the defaults.
// "-p", " /opt/t ", "/s" yields mode p, path "/opt/t" and switch s.
UpdaterCommandLine ParseCommandLine(const std::vector<CString>& arguments) {
  UpdaterCommandLine line;
  line.mode = LetterAfter(arguments, 0, u'-');
  if (line.mode == 0)
    return line;
  if (arguments.size() > 1) {
    line.mainProgram = arguments[1];
    line.mainProgram.Trim();
  }
  line.switchLetter = LetterAfter(arguments, 2, u'/');
  return line;
}

CString CommandLineText(const std::vector<CString>& arguments) {
  if (arguments.empty())
    return u"无";
  CString text;
  for (const CString& argument : arguments) {
    if (!text.IsEmpty())
      text += u' ';
    text += argument;
  }
  return text;
}

}  // namespace Qn::Updater
