#pragma once
// The ledger's vocabulary: fixed, ordered text tables whose index is a code
// stored in the database or passed between the ledger and the portfolio
// windows (event types, result codes, asset and trade kinds), the captions
// and names the windows and imports show, and the lookups between codes and
// texts. The tables are compile-time constants, so they are complete before
// any static constructor of the program runs and may be read from any thread.
#include <span>

#include "platform/base/CString.h"

namespace Qn::AM {

// Asset kinds; GetAssetKind gives the index, 0 for cash and for securities of
// no listed kind.
inline constexpr const char16_t* AssetKindNames[5] = {u"现金", u"股票", u"债券", u"基金", u"权证"};

// The 42 event-type names (entries 0-41, code = entry) followed by the 17
// result texts (entry 42 + result code). Names repeat, so a name alone does
// not identify a code.
inline constexpr const char16_t* LedgerTexts[59] = {
    // Event types 0-41.
    u"转入", u"转出", u"买入", u"卖出", u"买入", u"卖出", u"买入", u"卖出", u"基金认购", u"买入", u"卖出",
    u"基金申购", u"基金申购", u"基金申购未处理", u"基金赎回", u"基金赎回", u"基金赎回未处理", u"基金申购未处理",
    u"基金赎回未处理", u"基金认购", u"基金申购", u"基金赎回", u"货币基金全部赎回", u"货币基金全部赎回拓展",
    u"利息计算", u"结息", u"分红/送股", u"配股", u"债券获息", u"债券付息", u"基金现金分红", u"基金红利再投资",
    u"基金红利再投资", u"清算", u"基金份额拆分", u"货币基金份额更新", u"货币基金份额结转", u"债券到期",
    u"权证到期", u"组合事件", u"汇总", u"历史资产组合保存",
    // Result codes 0-16.
    u"成功", u"业务处理逻辑混乱", u"账户不存在", u"现金不足", u"持仓量不足", u"事件不存在", u"数据库保存失败",
    u"空指针", u"无效参数", u"账户登录失败", u"用户不存在", u"密码错误", u"用户已存在", u"数据库操作错误",
    u"数据记录已存在", u"无操作权限", u"不支持的交易"};
inline constexpr int kEventTypeCount = 42;
inline constexpr int kResultCount = 17;
inline constexpr std::span<const char16_t* const> EventTypeNames{LedgerTexts, kEventTypeCount};
inline constexpr std::span<const char16_t* const> ResultTexts{LedgerTexts + kEventTypeCount, kResultCount};
// The ledger's result codes, the index into ResultTexts. 0 is success; any
// other value is a failure the caller reports with the module's last error.
enum LedgerResult : int {
  kResultOk = 0,
  kResultMuddled = 1,        // the account or its state is not as the operation needs
  kResultNoAccount = 2,
  kResultShortOfCash = 3,
  kResultShortOfShares = 4,
  kResultNoSuchEvent = 5,
  kResultSaveFailed = 6,
  kResultNullPointer = 7,
  kResultBadArgument = 8,
  kResultLoginFailed = 9,
  kResultNoSuchUser = 10,
  kResultBadPassword = 11,
  kResultUserExists = 12,
  kResultDatabaseError = 13,
  kResultRecordExists = 14,
  kResultNoRight = 15,
  kResultUnsupported = 16,
};
// The name of a code outside 0-41.
inline constexpr const char16_t* UndefinedEventName = u"未定义事件";

// Trade kinds: the kind index of a trade row and the trade-type texts of the
// trade entry and import dialogs.
inline constexpr const char16_t* TradeKindNames[6] = {u"买入",     u"卖出",     u"基金认购",
                                                      u"基金申购", u"基金赎回", u"货币基金全部赎回"};
// The type of a cash record and of a cash entry: 0 money in, 1 money out.
inline constexpr const char16_t* TransferNames[2] = {u"转入", u"转出"};

// Labels of the seven total fields of the portfolio information strip.
inline constexpr const char16_t* SummaryCaptions[7] = {u"资产:",   u"现金:",   u"基金:", u"利息:",
                                                       u"总盈亏:", u"已实现:", u"浮动:"};
inline constexpr const char16_t* SysTableNames[8] = {u"SysUser",          u"SysUserAccess", u"SysAssetAccount",
                                                     u"SysAccountDetail", u"SysAssetEvent", u"SysSetting",
                                                     u"SysQnUserAccess",  u"SysClientInfo"};
// The choices of the user and account choosers that start a creation.
inline constexpr const char16_t* NewEntryCaptions[2] = {u"新建用户", u"新建账户"};

// The ledger database in the portfolio folder, its version file beside it,
// the layout version of this build and the word that heads the version file.
inline constexpr const char16_t* DBFileName = u"Asset.mdb";
inline constexpr const char16_t* DBVersionFileName = u"DBFileVersion.dat";
inline constexpr const char16_t* DBVersionTag = u"RU007_AM_1.1.0";
inline constexpr const char16_t* DBVersionMarker = u"dorvel";

// Column titles of the portfolio's dividend list.
inline constexpr const char16_t* DividendCaptions[10] = {u"登记日", u"除息日",   u"类型",     u"内码",
                                                         u"代码",   u"名称",     u"原持有量", u"份额增加",
                                                         u"现金增加（税后）", u"备注"};

// The text import of trade and cash records.
inline constexpr const char16_t* TradeImportColumns[8] = {u"日期", u"时间", u"类型", u"代码",
                                                          u"名称", u"价格", u"数量", u"费用"};
inline constexpr const char16_t* CashImportColumns[4] = {u"日期", u"时间", u"类型", u"金额"};
inline constexpr const char16_t* ImportValueTypeNames[3] = {u"整数", u"浮点数", u"字符串"};
// Index for index: the name shown and the separator it stands for.
inline constexpr const char16_t* SeparatorNames[4] = {u"TAB键", u"空格", u"分号", u"逗号"};
inline constexpr const char16_t* Separators[4] = {u"\t", u" ", u";", u","};
// Import-definition files, without ".xml".
inline constexpr const char16_t* CashImportDefName = u"CashImportDef";
inline constexpr const char16_t* TradeImportDefName = u"TradeImportDef";
inline constexpr const char16_t* ComboImportDefName = u"ComboImportDef";

// The caption of the total line of the holdings views.
inline constexpr const char16_t* HoldingTotalCaption = u"持股合计";
// The remark that marks an interest-payment day as recurring every year.
inline constexpr const char16_t* YearlyPayDayMarker = u"PER_YEAR";

// The name of an event-type code; UndefinedEventName outside 0-41.
const char16_t* EventTypeNameOf(int code);
// The name of an event-type code given as decimal text (read as _wtoi reads
// it: leading blanks and a sign allowed, unreadable text is 0); a code
// outside 0-41 gives UndefinedEventName.
CString GetEventTypeName(const CString& codeText);
// The lowest code whose name equals `name` exactly; -1 when none does.
int FindEventTypeCode(const CString& name);

}  // namespace Qn::AM
