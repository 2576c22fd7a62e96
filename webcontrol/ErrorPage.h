#pragma once
// The page the control shows when a top-frame navigation fails: built from
// a template (the library's HTML resource "HTML_STD_ERROR", GBK text, until
// the container stores another) and the failure's status.
#include "platform/base/CString.h"

// The template resource decoded from GBK; empty when it is missing or empty.
CString LoadErrorTemplate();
// 404: the template's body text replaced by "没有相关数据！" on white with
// black text; any other status (-1 for a failed connection) in place of the
// template's error code as "[status]". Empty for an empty template.
CString ErrorPage(const CString& pageTemplate, int status);
