/*
 * Reads the manager tenures of one fund and paints them over the NAV chart as stacked bands. Load
 * replaces the stored tenures with what ParseTenureFile gives. Draw then picks those that overlap
 * the visible dates, places each bar by binary search among these dates and fits the texts around
 * it by their measured widths. Until Load has succeeded, Draw has nothing to paint.
 */
#include "marketview/shared/FundManagerJobs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "data/records/FieldText.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/RecordBytes.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/HQColor.h"

namespace Qn::MarketView {

namespace {

constexpr size_t kTenureRecordSize = 48;
constexpr size_t kTenureNameSize = 20;
constexpr int kTenureBandHeight = 40;
constexpr int kTenureLabelRow = 18;
constexpr int kTenureBarHeight = 4;
constexpr int kTenureBandLift = 60;
constexpr UINT kTenureRowText = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// A negative date becomes 20501221, so an open tenure compares as ending after any earlier visible
// date and Draw needs no special case.
int32_t TenureFileDate(int32_t date) { return date < 0 ? kOpenTenureEnd : date; }

// Draw passes the index among all tenures, not among the visible ones, so a manager keeps one
// colour while the chart scrolls. The seventh tenure takes the first colour again.
COLORREF TenureBandColor(size_t position) {
  const HQColor* colors = HQColor::GetInstance();
  switch (position % 6) {
    case 0: return colors->Serial1();
    case 1: return colors->Serial2();
    case 2: return colors->Serial3();
    case 3: return colors->Serial4();
    case 4: return colors->Serial5();
    default: return colors->Serial6();
  }
}

CString TenureLabelText(const int32_t (&label)[2]) { return FormatString(u"%d/%d", label[0], label[1]); }

CString TenureReturnText(const ManagerTenure& tenure) {
  // The finished text goes in through %s below, so its percent sign is not read as a format again;
  // a missing return shows as "-".
  const CString annualReturn = FormatValue(u"%.2f%%", tenure.annualReturn);
  return FormatString(u"%s 任职年化 %s", tenure.name.GetString(), annualReturn.GetString());
}

}  // namespace

std::vector<ManagerTenure> ParseTenureFile(std::string_view bytes) {
  std::vector<ManagerTenure> tenures;
  const size_t records = WholeRecordCount(bytes, kTenureRecordSize);
  tenures.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    const size_t at = kExFileHeadSize + i * kTenureRecordSize;
    ManagerTenure tenure;
    tenure.name = Qn::Data::FieldText(bytes.data() + at, kTenureNameSize);
    tenure.start = TenureFileDate(ReadRecordField<int32_t>(bytes, at + 20));
    tenure.end = TenureFileDate(ReadRecordField<int32_t>(bytes, at + 24));
    tenure.startLabel[0] = ReadRecordField<int32_t>(bytes, at + 28);
    tenure.startLabel[1] = ReadRecordField<int32_t>(bytes, at + 32);
    tenure.endLabel[0] = ReadRecordField<int32_t>(bytes, at + 36);
    tenure.endLabel[1] = ReadRecordField<int32_t>(bytes, at + 40);
    const double annualReturn = ReadRecordField<float>(bytes, at + 44);
    // The file marks a missing return with -FLT_MAX, which widened to double is far from -DBL_MAX;
    // without this swap FormatValue would print it as a number.
    tenure.annualReturn = std::fabs(annualReturn + FLT_MAX) < 0.001 ? kNoValue : annualReturn;
    tenures.push_back(std::move(tenure));
  }
  return tenures;
}

void FundManagerJobs::Load(int32_t fundId) {
  Clear();
  // The id is kept even when the file cannot be read, so GetFundId names the fund asked for while
  // the tenures are empty.
  m_fundId = fundId;
  std::string bytes;
  if (ReadWholeFile(AskExFilePath(kTenureFileKind, fundId), bytes))
    m_tenures = ParseTenureFile(bytes);
}

void FundManagerJobs::Clear() {
  m_tenures.clear();
  m_fundId = 0;
}

void FundManagerJobs::DrawBandText(CDC* dc, const CString& text, const CRect& rect, UINT format) const {
  CRect box = rect;
  dc->DrawText(text, &box, format);
}

void FundManagerJobs::Draw(const CRect& plot, double pixelsPerPoint, const std::vector<int32_t>& visibleDates,
                           CDC* dc) const {
  if (!dc || visibleDates.empty())
    return;
  const int32_t first = visibleDates.front();
  const int32_t last = visibleDates.back();
  std::vector<size_t> shown;
  for (size_t k = 0; k < m_tenures.size(); ++k)
    if (m_tenures[k].start <= last && m_tenures[k].end >= first)
      shown.push_back(k);
  if (shown.empty())
    return;

  DcStateSaver saver(dc);
  // The font is selected before any measuring, since GetTextExtent works with the current font.
  dc->SelectObject(GDIResource::Font(0, 0));
  dc->SetBkMode(TRANSPARENT);
  const int count = static_cast<int>(visibleDates.size());
  const int bandCount = static_cast<int>(shown.size());
  // Bands that do not fit start below the plot: the lift is then negative.
  const int lowestBottom = plot.bottom - std::min((plot.bottom - plot.top - kTenureBandHeight * bandCount) / 2,
                                                  kTenureBandLift);
  // Two bands in a plot 300 high are lifted min(110, 60) = 60 pixels; in one 100 high, 10 pixels.
  // Later tenures stack upwards from there.
  for (int j = 0; j < bandCount; ++j) {
    const ManagerTenure& tenure = m_tenures[shown[static_cast<size_t>(j)]];
    const COLORREF color = TenureBandColor(shown[static_cast<size_t>(j)]);
    const int bottom = lowestBottom - kTenureBandHeight * j;
    const int top = bottom - kTenureBandHeight;

    // This is the first visible date on or after the start, and the overlap test above ensures
    // there is one. Both searches need visibleDates ascending.
    const auto firstAfterStart = std::lower_bound(visibleDates.begin(), visibleDates.end(), tenure.start);
    const int before = static_cast<int>(firstAfterStart - visibleDates.begin());
    const int barStart = plot.left + static_cast<int>(pixelsPerPoint * before);
    const auto firstAfterEnd = std::upper_bound(visibleDates.begin(), visibleDates.end(), tenure.end);
    int barEnd = plot.left + static_cast<int>(pixelsPerPoint * count);
    // At 2.5 pixels a point, a tenure covering points 3 to 6 starts 7 pixels in and is int(2.5 *
    // 4) = 10 wide. One that falls between two neighbouring dates gets lastIn = before - 1 and so
    // a width of 0.
    if (firstAfterEnd != visibleDates.end()) {
      const int lastIn = static_cast<int>(firstAfterEnd - visibleDates.begin()) - 1;
      barEnd = barStart + static_cast<int>(pixelsPerPoint * (lastIn - before + 1));
    }
    dc->SetTextColor(color);

    // The start label over the bar, kept inside the plot.
    const CString startText = TenureLabelText(tenure.startLabel);
    const int startWidth = dc->GetTextExtent(startText).cx;
    CRect startBox(barStart + 2, top, barStart + 2 + startWidth, top + kTenureLabelRow);
    if (startBox.right > plot.right) {
      startBox.right = plot.right;
      startBox.left = std::max<int>(plot.right - startWidth, plot.left);
    }
    DrawBandText(dc, startText, startBox, kTenureRowText | DT_LEFT);

    dc->FillSolidRect(barStart, top + kTenureLabelRow, barEnd - barStart, kTenureBarHeight, color);

    const int rowTop = top + kTenureLabelRow + kTenureBarHeight;
    const CString endText = TenureLabelText(tenure.endLabel);
    const CString returnText = TenureReturnText(tenure);
    const int endWidth = dc->GetTextExtent(endText).cx;
    const int returnWidth = dc->GetTextExtent(returnText).cx;
    // The 14 is 2 pixels at each end of the bar and 10 between the texts: widths of 100 and 40
    // need a bar of at least 155 pixels.
    if (endWidth + returnWidth + 14 < barEnd - barStart) {
      const CRect endBox(barEnd - 2 - endWidth, rowTop, barEnd - 2, bottom);
      DrawBandText(dc, endText, endBox, kTenureRowText | DT_RIGHT);
      DrawBandText(dc, returnText, CRect(barStart + 2, rowTop, endBox.left - 10, bottom), kTenureRowText | DT_CENTER);
      continue;
    }
    // The pair after the bar's start: 2 pixels, the return, 10 pixels, the end label.
    const int pairWidth = 2 + returnWidth + 10 + endWidth;
    // The pair may run past the end of a short bar; it moves left only as far as it must to end at
    // the plot's right edge.
    int pairLeft = barStart;
    if (pairLeft + pairWidth > plot.right)
      pairLeft = plot.right - pairWidth;
    // The pair is wider than the plot, so the end label is given up and the return gets the full
    // width, with an ellipsis if even that is too narrow.
    if (pairLeft < plot.left) {
      DrawBandText(dc, returnText, CRect(plot.left, rowTop, plot.right, bottom), kTenureRowText | DT_LEFT);
      continue;
    }
    const int returnLeft = pairLeft + 2;
    DrawBandText(dc, returnText, CRect(returnLeft, rowTop, returnLeft + returnWidth, bottom), kTenureRowText | DT_LEFT);
    const int endLeft = returnLeft + returnWidth + 10;
    DrawBandText(dc, endText, CRect(endLeft, rowTop, endLeft + endWidth, bottom), kTenureRowText | DT_LEFT);
  }
}

}  // namespace Qn::MarketView
