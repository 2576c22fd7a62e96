#pragma once
// SampleTreeCtrl: a tree control with the header band "样本树" and the
// picker trees' pictures. No window of the system makes one; it is offered
// for a sample tree of the caller's own.
#include "parampanel/picker/PickerTreeCtrl.h"

class SampleTreeCtrl : public PickerTreeCtrl {
  DECLARE_DYNAMIC(SampleTreeCtrl)

 public:
  SampleTreeCtrl() : PickerTreeCtrl(u"样本树") {}
  ~SampleTreeCtrl() override = default;
};
