// How an answer of the service-list endpoint reaches config.ini and the
// published fields.
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "driver/http/HttpUrl.h"
#include "formula/calc/ResultStore.h"
#include "formula/config/CalcConfig.h"
#include "formula/config/FileSyn.h"
#include "widgets/panes/DecimalText.h"

namespace {

constexpr int kServiceUrlLimit = 255;  // characters, as config.ini's readers take them

// The addresses the calculation requests may go to: what [Svr] Address holds
// decides where every later request is posted.
bool IsServiceUrl(const CString& text) {
  Qn::Drive::Http::HttpUrl parts;
  return text.GetLength() <= kServiceUrlLimit && Qn::Drive::Http::ParseHttpUrl(text, parts);
}

// The element's val under the root; empty when either is missing.
CString AnswerValue(Qn::Data::CXmlNodeWrapper& root, const char16_t* element) {
  Qn::Data::CXmlNodeWrapper node(root.FindNode(element));
  return node.IsValid() ? node.GetValue(u"val") : CString();
}

}  // namespace

bool FileSyn::SaveCfg(const CString& answer) {
  if (answer.IsEmpty()) return false;
  Qn::Data::CXmlDocumentWrapper document;
  if (!document.LoadXML(answer)) return false;
  Qn::Data::CXmlNodeWrapper root(document.AsNode());

  const CString ip = AnswerValue(root, u"ip");
  if (!ip.IsEmpty() && IsServiceUrl(ip)) {
    WriteCalcConfig(kCalcServiceAddress, ip);
    const std::lock_guard lock(addressLock);
    serverAddress = ip;
  }

  // The keys take the integer readings, so no outside text reaches the file.
  const struct {
    const char16_t* element;
    const CalcConfigInt& key;
    std::atomic<int> FileSyn::*field;
  } dates[] = {{u"fiscal", kFiscalStand, &FileSyn::fiscalStand},
               {u"fiscal1", kFiscalBonus, &FileSyn::fiscalBonus},
               {u"fiscal2", kFiscalForecast, &FileSyn::fiscalForecast},
               {u"fiscal3", kFiscalPerformanceCast, &FileSyn::fiscalPerformanceCast},
               {u"fiscal4", kFiscalExpress, &FileSyn::fiscalExpress}};
  for (const auto& date : dates) {
    const CString value = AnswerValue(root, date.element);
    if (value.IsEmpty()) continue;
    const int number = Qn::UI::DecimalInt(value);
    WriteCalcConfig(date.key, number);
    this->*date.field = number;
  }

  const CString latest = AnswerValue(root, u"latest");
  if (latest.IsEmpty()) return true;
  const int published = latestDate;
  const int number = Qn::UI::DecimalInt(latest);
  // Values calculated up to the old date are stale from now on.
  if (published != 0 && published < number && !Results().Clear()) return true;
  WriteCalcConfig(kLatestDate, number);
  latestDate = number;
  return true;
}
