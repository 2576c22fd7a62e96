#pragma once
// The parameter control class of each type id, made from a whole script
// line. Built-in parameter pages make every class; pages read from any
// script (and the designer) skip the classes that only built-in pages use:
// the security and occurrence controls (106 to 108), the industry list
// (303) and the end-date control (501).
#include <memory>

#include "parampanel/param/ParamControlBase.h"

enum class ParamPageSource { kBuiltIn, kScript };

// Null for a line without "|" and for a type id the source does not make.
std::unique_ptr<ParamControlBase> CreateParamControl(const CString& line, ParamPageSource source);
// The control of a type id as its default constructor makes it, for the
// designer: the classes that any script makes, but not the bare base (0).
// Null for any other id.
std::unique_ptr<ParamControlBase> CreateDefaultParamControl(int32_t id);
