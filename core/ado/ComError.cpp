/*
 * Turns a COM error code into readable text and builds the report that CADORecordset keeps as its
 * last error.
 */
#include "core/ado/ComError.h"

#include "platform/base/ErrorText.h"

CString _com_error::ErrorMessage() const {
  CString text = GetSystemErrorText(m_code);
  // The line feed goes first, since the carriage return stands before it.
  if (text.Right(1) == u"\n") text = text.Left(text.GetLength() - 1);
  if (text.Right(1) == u"\r") text = text.Left(text.GetLength() - 1);
  if (!text.IsEmpty()) return text;
  // For example, 0x80040E14 lies 0xC14 above the base and gives "IDispatch error #3092".
  if (m_code >= 0x80040200u && m_code <= 0x8004FFFFu)
    return FormatString(u"IDispatch error #%d", static_cast<int32_t>(m_code - 0x80040200u));
  return FormatString(u"Unknown error 0x%0lX", m_code);
}

CString FormatComErrorReport(const char16_t* heading, const _com_error& error) {
  CString report = heading;
  report.AppendFormat(u" Error\n\tCode = %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n",
                      error.Error(), error.ErrorMessage(), error.Source(), error.Description());
  return report;
}
