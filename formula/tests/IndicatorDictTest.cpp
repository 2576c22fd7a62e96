#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "business/tests/MessageRecorder.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "formula/indicator/IndDict.h"
#include "formula/indicator/IndInfoManager.h"
#include "formula/param/CalParamManager.h"
#include "formula/pinyin/HZPY.h"
#include "formula/tests/DictionaryFileTest.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/SmallStack.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/mfc/CTreeCtrl.h"

namespace {

// A dictionary of the test's own files, with its tree in reach.
class IndDictManagerForTest : public IndInfoManager {
 public:
  IndDictManagerForTest(const CString& indicatorXml, const CString& typeXml) : IndInfoManager(indicatorXml, typeXml) {}
  const IndNode& Root() const { return m_root; }
};

// 101 has every field; 102 its fields in another order, a second F_UNIT
// (the first counts) and numbers with trailing text; the second 101 loses
// to the first; the comment is no indicator; the element without `value`
// reads id 0; 103 has no fields.
constexpr char kIndDictIndicatorXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<indicators>\n"
    "  <indicator value=\"101\"><F_INDICATOR_CHN_NAME value=\"单位净值\"/><F_INDICATOR_ENG_NAME value=\"NAV\"/>"
    "<F_STRUCT_ID value=\"100\"/><F_FILTER_LOGIC value=\"63\"/><F_UNIT value=\"元\"/><F_FORMULA value=\"a+b\"/>"
    "<F_RETURN_VALUE value=\"2\"/><F_DEFAULT_UNIT value=\"3\"/><F_DEFAULT_FIGUER value=\"4\"/>"
    "<F_DEFAULT_ALIGN value=\"2\"/><F_SHOW_UNIT value=\"1\"/></indicator>\n"
    "  <indicator value=\"102\"><F_SHOW_UNIT value=\"0\"/><F_UNIT value=\"份\"/><F_UNIT value=\"元\"/>"
    "<F_DEFAULT_FIGUER value=\"2位\"/><other value=\"9\"/><F_RETURN_VALUE value=\"x\"/>"
    "<F_INDICATOR_CHN_NAME value=\"基金份额\"/></indicator>\n"
    "  <!-- 备注 -->\n"
    "  <indicator value=\"101\"><F_INDICATOR_CHN_NAME value=\"重复\"/></indicator>\n"
    "  <indicator><F_INDICATOR_CHN_NAME value=\"无编号\"/></indicator>\n"
    "  <indicator value=\"103\"/>\n"
    "</indicators>\n";

// The first category takes two references (101 and the unknown 999); its
// third I2 is no reference but still counts toward the sub-category slots
// (four children less two), of which its one T2 fills only the first. The
// level-3 category takes I3, not I2, and likewise has T3 and an empty slot.
// 101 is filed twice.
constexpr char kIndDictTypeXml[] =
    "<Data>\n"
    "  <T id=\"1\" name=\"净值\" TLevel=\"2\" ICount=\"2\">\n"
    "    <I2 id=\"101\"/><I2 id=\"999\"/><I2 id=\"102\"/>\n"
    "    <T2 id=\"2\" name=\"收益\" TLevel=\"3\" ICount=\"1\"><I2 id=\"0\"/><I3 id=\"102\"/><T3 name=\"空\"/></T2>\n"
    "  </T>\n"
    "  <T name=\"其他\" TLevel=\"2\" ICount=\"3\"><I2 id=\"103\"/><I2 id=\"101\"/></T>\n"
    "</Data>\n";

class IndDictFilesTest : public DictionaryFileTest {};

TEST_F(IndDictFilesTest, IndicatorsKeepEveryFieldAndTheFirstOfAnIdStays) {
  const IndDictManagerForTest dictionary(Write("indicator.xml", kIndDictIndicatorXml),
                                         Write("type.xml", kIndDictTypeXml));
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(dictionary.GetIndCount(), 4);
  const struct {
    int id;
    const char16_t* name;
    const char16_t* enName;
    int structType, filterLogic;
    const char16_t* unit;
    const char16_t* formula;
    int dataType, defaultUnit, decimal, align, showUnit;
  } cases[] = {
      {101, u"单位净值", u"NAV", 100, 63, u"元", u"a+b", 2, 3, 4, 2, 1},
      {102, u"基金份额", u"", 0, 0, u"份", u"", 0, 0, 2, 0, 0},
      {0, u"无编号", u"", 0, 0, u"", u"", 0, 0, 0, 0, 0},
      {103, u"", u"", 0, 0, u"", u"", 0, 0, 0, 0, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.id);
    const IndicatorInfo* info = dictionary.GetIndicatorInfo(row.id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetId(), static_cast<uint32_t>(row.id));
    EXPECT_EQ(info->GetName(), row.name);
    EXPECT_EQ(info->GetEnName(), row.enName);
    EXPECT_EQ(info->GetParamStructType(), row.structType);
    EXPECT_EQ(info->GetFilterLogic(), row.filterLogic);
    EXPECT_EQ(info->GetDataUnit(false), row.unit);
    EXPECT_EQ(info->GetFormula(), row.formula);
    EXPECT_EQ(info->GetDataType(), row.dataType);
    EXPECT_EQ(info->GetDefaultUnit(), row.defaultUnit);
    EXPECT_EQ(info->GetDecimal(), row.decimal);
    EXPECT_EQ(info->GetAlign(), row.align);
    EXPECT_EQ(info->GetShowUnit(), row.showUnit);
    EXPECT_EQ(info->GetExtInfo(), u"");
  }
  EXPECT_EQ(dictionary.GetIndicatorInfo(999), nullptr);
  EXPECT_EQ(dictionary.GetIndicatorInfo(-1), nullptr);
}

TEST_F(IndDictFilesTest, CategoriesFollowTheirLevelsAndReferenceCounts) {
  const IndDictManagerForTest dictionary(Write("indicator.xml", kIndDictIndicatorXml),
                                         Write("type.xml", kIndDictTypeXml));
  const IndNode& root = dictionary.Root();
  EXPECT_EQ(root.name, u"根节点");
  EXPECT_EQ(root.GetIndicatorCount(), 0);
  ASSERT_EQ(root.GetChildCount(), 2);

  const IndNode& nav = *root.children[0];
  EXPECT_EQ(nav.name, u"净值");
  EXPECT_EQ(nav.indicators, std::vector<IndicatorInfo*>{dictionary.GetIndicatorInfo(101)})
      << "the unknown 999 is skipped but used up one of the two references";
  ASSERT_EQ(nav.GetChildCount(), 2) << "four children less two references";
  const IndNode& returns = *nav.children[0];
  EXPECT_EQ(returns.name, u"收益");
  EXPECT_EQ(returns.indicators, std::vector<IndicatorInfo*>{dictionary.GetIndicatorInfo(102)});
  ASSERT_EQ(returns.GetChildCount(), 2);
  EXPECT_EQ(returns.children[0]->name, u"空");
  EXPECT_EQ(returns.children[1]->name, u"") << "a slot without its T3";
  EXPECT_EQ(nav.children[1]->name, u"") << "the third I2's slot";
  EXPECT_EQ(nav.children[1]->GetChildCount() + nav.children[1]->GetIndicatorCount(), 0);

  const IndNode& other = *root.children[1];
  EXPECT_EQ(other.name, u"其他");
  EXPECT_EQ(other.indicators,
            (std::vector<IndicatorInfo*>{dictionary.GetIndicatorInfo(103), dictionary.GetIndicatorInfo(101)}));
  EXPECT_EQ(other.GetChildCount(), 0) << "ICount beyond the children";
}

TEST_F(IndDictFilesTest, ANegativeReferenceCountOpensNoExtraSlots) {
  // A count of -1000000 once made a million empty categories out of two children.
  const IndDictManagerForTest dictionary(
      Write("indicator.xml", kIndDictIndicatorXml),
      Write("type.xml", "<Data><T name=\"负\" TLevel=\"1\" ICount=\"-1000000\"><I1 id=\"101\"/><T1 name=\"子\"/></T></Data>"));
  ASSERT_EQ(dictionary.Root().GetChildCount(), 1);
  const IndNode& category = *dictionary.Root().children[0];
  EXPECT_EQ(category.GetIndicatorCount(), 0);
  ASSERT_EQ(category.GetChildCount(), 2);
  EXPECT_EQ(category.children[0]->name, u"子");
  EXPECT_EQ(category.children[1]->name, u"");
}

TEST_F(IndDictFilesTest, AFileThatDoesNotLoadIsToldOnce) {
  const struct {
    const char* what;
    const char* indicators;  // null: no file
    const char* types;
    const char* message;  // null: none
    int indicatorCount;
    int categoryCount;
  } cases[] = {
      {"no indicator.xml", nullptr, kIndDictTypeXml, "指标文件初始化失败!", 0, 0},
      {"malformed indicator.xml", "<indicators><indicator value=\"1\">", kIndDictTypeXml, "指标文件初始化失败!", 0, 0},
      {"no type.xml", kIndDictIndicatorXml, nullptr, "指标树文件加载失败!", 4, 0},
      {"malformed type.xml", kIndDictIndicatorXml, "<Data><T name=\"a\">", "指标树文件加载失败!", 4, 0},
      {"empty roots", "<indicators/>", "<Data/>", nullptr, 0, 0},
      {"references to an empty dictionary", "<indicators/>", kIndDictTypeXml, nullptr, 0, 2},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    const CString indicators = row.indicators ? Write("i.xml", row.indicators) : folder.Windows(u"none_i.xml");
    const CString types = row.types ? Write("t.xml", row.types) : folder.Windows(u"none_t.xml");
    messages.texts.clear();
    const IndDictManagerForTest dictionary(indicators, types);
    EXPECT_EQ(messages.texts, row.message ? std::vector<std::string>{row.message} : std::vector<std::string>{});
    EXPECT_EQ(dictionary.GetIndCount(), row.indicatorCount);
    EXPECT_EQ(dictionary.Root().GetChildCount(), row.categoryCount);
  }
}

TEST_F(IndDictFilesTest, CategoriesThousandsDeepLoadShowAndGoWithoutRecursion) {
  // The parser refuses such depths in a file, so the document is built in memory.
  constexpr int kDepth = 5000;
  IndDictManagerForTest dictionary(Write("indicator.xml", kIndDictIndicatorXml), Write("type.xml", "<Data/>"));
  Qn::Data::CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXML(u"<Data/>"));
  Qn::Data::CXmlNodeWrapper parent(document.AsNode());
  for (int level = 0; level < kDepth; ++level) {
    Qn::Data::CXmlNodeWrapper category(parent.InsertNode(1, level ? FormatString(u"T%d", level).GetString() : u"T"));
    category.SetValue(u"name", FormatString(u"层%d", level + 1).GetString());
    category.SetValue(u"TLevel", level + 1);
    category.SetValue(u"ICount", 1);
    Qn::Data::CXmlNodeWrapper reference(category.InsertNode(0, FormatString(u"I%d", level + 1).GetString()));
    reference.SetValue(u"id", 101);
    parent = category;
  }

  RunOnSmallStack(256 * 1024, [&] {
    Qn::Data::CXmlNodeWrapper root(document.AsNode());
    IndNode tree;
    dictionary.LoadIndicatorTree(root, &tree);
    int depth = 0;
    for (const IndNode* node = &tree; node->GetChildCount() == 1; node = node->children[0].get()) {
      ++depth;
      ASSERT_EQ(node->children[0]->GetIndicatorCount(), 1) << depth;
    }
    EXPECT_EQ(depth, kDepth);

    CWnd parentWnd;
    parentWnd.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
    CTreeCtrl control;
    ASSERT_TRUE(control.Create(0, CRect(0, 0, 200, 150), &parentWnd, 1031));
    std::map<uint32_t, HTREEITEM> items;
    tree.children[0]->ToTreeCtrl(&control, TVI_ROOT, items);
    EXPECT_EQ(control.GetCount(), 2u * kDepth);
    parentWnd.DestroyWindow();

    tree.Load();
    EXPECT_EQ(tree.GetChildCount(), 0);
    // The destructor has the same walk to do again.
    dictionary.LoadIndicatorTree(root, &tree);
  });
}

TEST_F(IndDictFilesTest, TheTreeControlShowsCategoriesAndIndicators) {
  const IndDictManagerForTest dictionary(Write("indicator.xml", kIndDictIndicatorXml),
                                         Write("type.xml", kIndDictTypeXml));
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(0, CRect(0, 0, 200, 150), &parent, 1031));
  std::map<uint32_t, HTREEITEM> items{{555u, nullptr}};
  dictionary.ToTreeCtrl(&tree, items);

  // Pre-order: text, image, selected image, item data, depth.
  const IndNode& root = dictionary.Root();
  const IndNode& nav = *root.children[0];
  const IndNode& returns = *nav.children[0];
  const struct {
    const char16_t* text;
    int image, selected;
    const void* data;
  } expected[] = {
      {u"净值", 1, 0, &nav},
      {u"单位净值", 2, 2, dictionary.GetIndicatorInfo(101)},
      {u"收益", 1, 0, &returns},
      {u"基金份额", 2, 2, dictionary.GetIndicatorInfo(102)},
      {u"空", 1, 0, returns.children[0].get()},
      {u"", 1, 0, returns.children[1].get()},
      {u"", 1, 0, nav.children[1].get()},
      {u"其他", 1, 0, root.children[1].get()},
      {u"", 2, 2, dictionary.GetIndicatorInfo(103)},
      {u"单位净值", 2, 2, dictionary.GetIndicatorInfo(101)},
  };
  std::vector<HTREEITEM> order;
  std::vector<HTREEITEM> stack{tree.GetRootItem()};
  while (!stack.empty()) {
    const HTREEITEM item = stack.back();
    stack.pop_back();
    if (!item) continue;
    order.push_back(item);
    stack.push_back(tree.GetNextSiblingItem(item));
    stack.push_back(tree.GetChildItem(item));
  }
  ASSERT_EQ(order.size(), std::size(expected));
  EXPECT_EQ(tree.GetCount(), std::size(expected));
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tree.GetItemText(order[i]), expected[i].text);
    int image = -1, selected = -1;
    EXPECT_TRUE(tree.GetItemImage(order[i], image, selected));
    EXPECT_EQ(image, expected[i].image);
    EXPECT_EQ(selected, expected[i].selected);
    EXPECT_EQ(reinterpret_cast<const void*>(tree.GetItemData(order[i])), expected[i].data);
  }
  EXPECT_EQ(tree.GetParentItem(order[0]), nullptr) << "the root itself is not shown";
  EXPECT_EQ(items, (std::map<uint32_t, HTREEITEM>{{101, order[1]}, {102, order[3]}, {103, order[8]}}))
      << "cleared first; a twice-filed id keeps its first item";
  parent.DestroyWindow();
}

// Structure 100: a coded type (12), a text type (3) and a type the
// dictionary lacks (99).
class IndDictParamsForTest : public CalParamManager {
 public:
  IndDictParamsForTest(const CString& parameterXml, const CString& structXml)
      : CalParamManager(parameterXml, structXml) {}
};

TEST_F(IndDictFilesTest, ParametersAreNamedByTheirBusinessTypes) {
  const IndDictParamsForTest params(
      Write("parameter.xml",
            "<p><t value=\"12\"><f_business_type_name value=\"复权方式\"/><u/><d value=\"1\"/></t>"
            "<t value=\"3\"><f_business_type_name value=\"文字\"/><u/><d value=\"\"/></t></p>"),
      Write("struct.xml", "<s><s value=\"100\"><p value=\"12\"/><p value=\"3\"/><p value=\"99\"/></s></s>"));
  const IndicatorInfo info(1, u"名", u"", 100, 0, u"", u"", 2, 1, 2, 0, 0);
  const IndicatorInfo noStruct(2, u"名", u"", 7, 0, u"", u"", 2, 1, 2, 0, 0);
  EXPECT_EQ(info.GetParamCount(params), 3);
  EXPECT_EQ(noStruct.GetParamCount(params), 0);
  const struct {
    const IndicatorInfo* info;
    int index;
    const char16_t* value;
    bool withTypeName;
    const char16_t* text;
    int dataType;
  } cases[] = {
      {&info, 1, u"2", false, u"前复权", 1},
      {&info, 1, u"3", true, u"[复权方式] 后复权", 1},
      {&info, 2, u"2", false, u"2", 3},       // a text type shows the value
      {&info, 3, u"2", true, u"2", -1},       // no such business type
      {&info, 4, u"2", true, u"2", -1},       // beyond the count
      {&info, 0, u"2", true, u"2", -1},
      {&noStruct, 1, u"2", true, u"2", -1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << row.info->GetId() << "/" << row.index);
    EXPECT_EQ(row.info->GetParamString(params, row.value, row.index, row.withTypeName), row.text);
    EXPECT_EQ(row.info->GetParamDataType(params, row.index), row.dataType);
  }
}

TEST(IndDictInfoTest, TheUnitTakesTheMagnitudeWordOfTheDefaultUnit) {
  const struct {
    int defaultUnit;
    const char16_t* withMagnitude;
  } cases[] = {{0, u"元"}, {1, u"元"}, {2, u"千元"}, {3, u"万元"}, {4, u"百万元"}, {5, u"亿元"}, {6, u"元"}, {7, u"元"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.defaultUnit);
    const IndicatorInfo info(1, u"", u"", 0, 0, u"元", u"", 2, row.defaultUnit, 2, 0, 1);
    EXPECT_EQ(info.GetDataUnit(true), row.withMagnitude);
    EXPECT_EQ(info.GetDataUnit(false), u"元");
  }
  const IndicatorInfo empty;
  EXPECT_EQ(empty.GetName(), u"");
  EXPECT_EQ(empty.GetDataUnit(true), u"");
  EXPECT_TRUE(empty.IsKindOf(RUNTIME_CLASS(IndicatorInfo)));
}

class IndDictForTest : public IndDict {
 public:
  explicit IndDictForTest(const IndInfoManager& manager) : IndDict(manager) {}
};

TEST_F(IndDictFilesTest, QuickFindEntriesAreTheInitialsInIdOrder) {
  const IndDictManagerForTest dictionary(Write("indicator.xml", kIndDictIndicatorXml),
                                         Write("type.xml", kIndDictTypeXml));
  IndDictForTest quickFind(dictionary);
  EXPECT_EQ(quickFind.GetCount(u"ANY"), 4);
  const struct {
    ULONG id;
    CString text;
  } entries[] = {{0, HZPY::GetPinYin(u"无编号")}, {101, HZPY::GetPinYin(u"单位净值")}, {102, u"JJFE"}, {103, u""}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    CString text;
    ULONG id = 9;
    ASSERT_TRUE(quickFind.GetItem(i, text, id, u""));
    EXPECT_EQ(id, entries[i].id);
    EXPECT_EQ(text, entries[i].text);
  }
  for (int index : {-1, 4, INT_MIN}) {
    SCOPED_TRACE(index);
    CString text = u"原";
    ULONG id = 9;
    EXPECT_FALSE(quickFind.GetItem(index, text, id, u""));
    EXPECT_EQ(text, u"原");
    EXPECT_EQ(id, 9u);
  }
  EXPECT_EQ(quickFind.GetDisplayText(102), u"基金份额");
  EXPECT_EQ(quickFind.GetListText(102), u"基金份额");
  EXPECT_EQ(quickFind.GetDisplayText(999), u"");
  EXPECT_EQ(quickFind.GetListText(999), u"");
  EXPECT_TRUE(quickFind.CheckWord(u"JJFE", u"JF"));
}

}  // namespace
