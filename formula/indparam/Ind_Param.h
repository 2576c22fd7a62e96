#pragma once
// A parameter set: what one output or condition column of a calculation
// holds. It names an indicator of the indicator dictionary (not owned), the
// stored text of each parameter value, an optional alias, an optional
// comparison (operator bit, magnitude code of the limits, limit text), the
// display format (decimals and magnitude code) and whether the column is a
// variable (condition) column. Lists of sets are kept as template files in an
// XML form and in an archive form; the loaders append new sets that the
// caller owns and deletes.
//
// The two 16-bit pairs travel as single 32-bit words: the comparison word is
// compOp in the low half and compRatio in the high half, the format word
// currentDecimal low and currentRatio high.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/CString.h"

class CArchive;
class CalParamManager;
class IndicatorInfo;

namespace Qn::Data {
class CXmlNodeWrapper;
}

// Finds the indicator of an id read from a template; null when unknown.
using IndicatorLookup = std::function<IndicatorInfo*(int id)>;

class Ind_Param {
 public:
  // An empty set: no indicator, no values, all numbers 0.
  Ind_Param() = default;
  // The indicator's default values and display format; no alias or comparison.
  explicit Ind_Param(IndicatorInfo* indicator);
  Ind_Param(const Ind_Param&) = default;
  Ind_Param& operator=(const Ind_Param&) = default;
  virtual ~Ind_Param() = default;

  // A new set with every field of this one; the caller owns it.
  Ind_Param* Clone() const;
  // Takes src's values, and its indicator unless `keepIndicator`; with
  // `keepIndicator` nothing is copied unless both indicators have the same
  // parameter structure. `withCondition` copies the alias, the comparison and
  // the variable flag too. The format is never copied; a null src or the set
  // itself changes nothing.
  void Copy(const Ind_Param* src, bool keepIndicator, bool withCondition);

  // The values become the defaults of the set's indicator.
  void SetDefaultParam();
  // The default values of the indicator's parameter structure, one per line
  // of its default text; false, with the list empty, without an indicator
  // or a structure without defaults. Some defaults hold the clock's year.
  static bool GetDefaultParam(const IndicatorInfo* indicator, std::vector<CString>& values);

  // The display words of the values joined by `separator`; empty pieces at
  // the start leave no separator in front. Empty without an indicator. The
  // words come from the process's parameter dictionary, or from `params`.
  CString GetParamString(const CString& separator, bool withTypeName) const;
  CString GetParamString(const CalParamManager& params, const CString& separator, bool withTypeName) const;
  // The column title: alias or indicator name, the unit line, the parameter
  // lines when asked, the condition line when asked and set. Empty without
  // an indicator.
  CString GetTitleString(bool withParams, bool withCondition) const;
  // The magnitude word of the limits and the indicator's unit; empty for an
  // indicator that takes no comparison.
  CString GetCompUnit() const;
  // For a real-valued indicator: the decimals, the factor a stored value is
  // multiplied by for display, and whether the unit is 元 or 股; false, with
  // the outputs untouched, otherwise.
  bool GetFormatParam(int& decimals, double& ratio, bool& scalable) const;

  int GetCompOp() const { return compOp; }
  // A first operator (none before, above 0 now) makes the set a variable.
  void SetCompOp(int op);
  int GetCompRatio() const { return compRatio; }
  void SetCompRatio(int ratio) { compRatio = static_cast<int16_t>(ratio); }
  int GetCurrentDecimal() const { return currentDecimal; }
  void SetCurrentDecimal(int decimal) { currentDecimal = static_cast<uint16_t>(decimal); }
  int GetCurrentRatio() const { return currentRatio; }
  void SetCurrentRatio(int ratio) { currentRatio = static_cast<uint16_t>(ratio); }
  bool IsVariable() const { return isVariable; }
  void SetIsVariable(bool variable) { isVariable = variable; }
  // compOp low, compRatio high.
  int32_t GetCompWord() const;
  void SetCompWord(int32_t word);
  // currentDecimal low, currentRatio high.
  int32_t GetFormatWord() const;
  void SetFormatWord(int32_t word);

  // One set as the children of an Item element (a set without indicator, or
  // a node that is no element, gets none). Loading resets the set and finds
  // its indicator in the process's indicator dictionary, or by `find`.
  void Save(Qn::Data::CXmlNodeWrapper& item) const;
  void Load(Qn::Data::CXmlNodeWrapper& item);
  void Load(Qn::Data::CXmlNodeWrapper& item, const IndicatorLookup& find);
  // One set in the archive form, stored or loaded by the archive's
  // direction; the variable flag is not kept. A short or damaged archive
  // throws CArchiveException, as archive readers do.
  void Serialize(CArchive& ar);
  void Serialize(CArchive& ar, const IndicatorLookup& find);

  // Template files: the sets of `list` (null entries skipped in XML, empty
  // records in the archive form) and the condition text that combines their
  // numbered conditions. False when the file cannot be written.
  static bool SaveIndParamArrayXML(const CString& path, const std::vector<Ind_Param*>& list,
                                   const CString& condition);
  static bool SaveIndParamArray(const CString& path, const std::vector<Ind_Param*>& list, const CString& condition);
  // Append the file's sets to `list`, which must be empty (else false and
  // nothing changes). False when the file cannot be read; a cut or damaged
  // archive form gives false too, keeping the sets read before it.
  static bool LoadIndParamArrayXML(const CString& path, std::vector<Ind_Param*>& list, CString& condition);
  static bool LoadIndParamArrayXML(const CString& path, std::vector<Ind_Param*>& list, CString& condition,
                                   const IndicatorLookup& find);
  static bool LoadIndParamArray(const CString& path, std::vector<Ind_Param*>& list, CString& condition);
  static bool LoadIndParamArray(const CString& path, std::vector<Ind_Param*>& list, CString& condition,
                                const IndicatorLookup& find);

  // The indicator dictionary's lookup.
  static IndicatorLookup DictionaryLookup();

  IndicatorInfo* indicator = nullptr;
  std::vector<CString> paramValues;  // parameter 1 first
  CString alias;                     // empty: the indicator's name
  int16_t compOp = 0;                // a comparison operator bit; 0: none
  int16_t compRatio = 0;             // magnitude code of the limits
  CString limits;                    // for 介于 two values separated by ","
  uint16_t currentDecimal = 0;
  uint16_t currentRatio = 0;  // magnitude code of the shown values
  bool isVariable = false;
};
