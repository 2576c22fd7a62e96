/*
 * Defines the root of the class chain, whose instance test accepts any non-null object.
 */
#include "platform/base/CObject.h"

const CRuntimeClass CObject::classCObject = {
    "CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr,
    [](const CObject* object) { return object != nullptr; }};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }
