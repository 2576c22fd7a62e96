#pragma once
// POSITION: the opaque place of an element in an MFC-shaped list.
struct QnPositionTag;
using POSITION = QnPositionTag*;
