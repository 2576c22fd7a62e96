// Writes the seeds of param_template_fuzz with the parameter sets' own
// template writers, over the indicators the target knows (7 and 8):
//   make_param_template_seeds <fuzz/corpus folder>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "formula/condition/CompOp.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "platform/base/TextConvert.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_param_template_seeds <fuzz/corpus folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "param_template_fuzz";
  std::filesystem::create_directories(folder);

  IndicatorInfo nav(7, u"净值", u"NAV", 2, 0x1FF, u"元", u"", 2, 3, 4, 0, 1);
  IndicatorInfo size(8, u"规模", u"Size", 24, 0, u"", u"", 1, 1, 0, 0, 0);
  // The parameter sets are given the addresses of nav and size, so both are declared first and
  // outlive them.
  Ind_Param condition(&nav);
  condition.alias = u"净值条件";
  condition.SetCompOp(kCompBetween);
  condition.SetCompRatio(3);
  // Two limits, to go with the between comparison set above.
  condition.limits = u"10,20";
  Ind_Param output(&size);
  // Built without an indicator, so the templates also hold a set that names none.
  Ind_Param unknown;
  // Plain pointers to the locals above; the vector owns nothing.
  const std::vector<Ind_Param*> sets{&condition, &output, &unknown};

  // Both writers run before either result is tested, so a failed XML template does not keep the
  // archive one from being written. The exit code is 0 only when both succeed.
  const bool xml = Ind_Param::SaveIndParamArrayXML(FromUtf8((folder / "template.xml").string()), sets, u"#1");
  const bool archive = Ind_Param::SaveIndParamArray(FromUtf8((folder / "template.dat").string()), sets, u"#1");
  return xml && archive ? 0 : 1;
}
