#include "formula/config/FileSyn.h"

FileSyn* FileSyn::GetInstance() {
  static FileSyn instance;
  return &instance;
}
