#include "formula/calc/ProgressInterface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A caller without a progress window drives the base object through a whole
// run, as the server requests do, and is never told of a cancel.
TEST(ProgressInterfaceBaseTest, EveryCallIsHarmlessAndNothingIsCancelled) {
  ProgressInterface none;
  ProgressInterface& progress = none;
  progress.StartProgress(u"准备...", true, true);
  progress.StartProgress(5, 0, u"backwards range", true);
  progress.StartProgress(0, 2, u"开始", true);
  for (int item = 0; item < 3; ++item) {
    ASSERT_FALSE(progress.IsCancel());
    progress.SetPrompt(u"");
    progress.SetCurPos(item, u"正在计算");
    progress.SetCurPos(item);
    progress.StepProgress(1, u"下一项");
    progress.StepProgress(1);
  }
  progress.StopProgress(u"完成");
  EXPECT_FALSE(progress.IsCancel());

  std::unique_ptr<CObject> made(RUNTIME_CLASS(CalcInfo)->CreateObject());
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CalcInfo)));
  auto& info = static_cast<CalcInfo&>(*made);
  info.Start(3);
  info.Step(1);
  info.Done(0);
  info.Error(-1, u"失败");
  EXPECT_FALSE(info.IsCancle());
}

}  // namespace
