#include "formula/condition/CompOp.h"

#include "platform/gui/Window.h"
#include "platform/mfc/CComboBox.h"

namespace {

constexpr int kLowBits = 0xFFFF;

struct CompOpTexts {
  int bit;
  const char16_t* symbol;
  const char16_t* word;
};

constexpr CompOpTexts kCompOpTexts[] = {
    {kCompEqual, u"＝", u"等于"},         {kCompNotEqual, u"≠", u"不等于"},
    {kCompLess, u"＜", u"小于"},          {kCompLessEqual, u"≤", u"小于等于"},
    {kCompGreater, u"＞", u"大于"},       {kCompGreaterEqual, u"≥", u"大于等于"},
    {kCompContains, u"包含", u"包含"},    {kCompNotContains, u"不含", u"不含"},
    {kCompBetween, u"介于", u"介于"},
};

const CompOpTexts* FindCompOp(int bit) {
  for (const CompOpTexts& texts : kCompOpTexts)
    if (texts.bit == bit) return &texts;
  return nullptr;
}

// Calls visit with every bit of the low 16 in `set`, lowest first.
template <class Visit>
void ForEachBit(int set, Visit visit) {
  for (int bit = 1; bit <= 0x8000; bit <<= 1)
    if (set & bit) visit(bit);
}

}  // namespace

CString CompOp::GetText(int bit) {
  const CompOpTexts* texts = FindCompOp(bit);
  return texts ? CString(texts->symbol) : CString();
}

CString CompOp::GetChineseText(int bit) {
  const CompOpTexts* texts = FindCompOp(bit);
  return texts ? CString(texts->word) : CString();
}

int CompOp::Offered(int mask) {
  const int low = mask & kLowBits;
  return (low & kCompGreaterEqual) ? (low | kCompBetween) : low;
}

void CompOp::ConvertId(int mask, std::vector<int>& ids) {
  ids.clear();
  ForEachBit(Offered(mask), [&](int bit) { ids.push_back(bit); });
}

void CompOp::ConvertText(int mask, std::vector<CString>& texts) {
  texts.clear();
  ForEachBit(mask & kLowBits, [&](int bit) { texts.push_back(GetText(bit)); });
}

void CompOp::ConvertChineseText(int mask, std::vector<CString>& texts) {
  texts.clear();
  ForEachBit(mask & kLowBits, [&](int bit) { texts.push_back(GetChineseText(bit)); });
}

void CompOp::FillToComboBox(int mask, CComboBox* box, int current) {
  if (!box || !::IsWindow(box->GetSafeHwnd())) return;
  box->ResetContent();
  box->SetItemData(box->AddString(u"无条件"), kCompNone);
  int selected = 0;
  ForEachBit(Offered(mask), [&](int bit) {
    const int line = box->AddString(GetChineseText(bit));
    box->SetItemData(line, static_cast<DWORD_PTR>(bit));
    if (bit == current) selected = line;
  });
  if (box->GetCount() > 0) box->SetCurSel(selected);
}
