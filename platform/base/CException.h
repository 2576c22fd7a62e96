#pragma once
// Base of the MFC-shaped exceptions. They are thrown by value and caught by
// reference (not thrown as heap pointers), so nothing needs Delete().
#include <exception>

class CException : public std::exception {};
