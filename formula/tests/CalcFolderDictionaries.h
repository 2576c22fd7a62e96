#pragma once
// The dictionaries and the sample list of the calculation folders under the
// test program's folder (what the stand-in's calculation configuration
// writes there), each read afresh rather than through the process's.
#include "formula/config/CfgManager.h"
#include "formula/indicator/IndInfoManager.h"
#include "formula/param/CalParamManager.h"
#include "formula/sample/IndSample.h"

class FolderParamDictionary : public CalParamManager {
 public:
  FolderParamDictionary()
      : CalParamManager(CfgManager::GetInstance()->GetCommonIndicatorPath() + u"parameter.xml",
                        CfgManager::GetInstance()->GetCommonIndicatorPath() + u"struct.xml") {}
};

class FolderSampleList : public IndSampleManager {
 public:
  FolderSampleList() : IndSampleManager(CfgManager::GetInstance()->GetFundIndicatorPath() + u"security.xml") {}
};

class FolderIndicators : public IndInfoManager {
 public:
  FolderIndicators()
      : IndInfoManager(CfgManager::GetInstance()->GetFundIndicatorPath() + u"indicator.xml",
                       CfgManager::GetInstance()->GetFundIndicatorPath() + u"type.xml") {}
};
