#pragma once
// The knowledge lists the business agent keeps for the windows (FAQ, personal FAQ, canned
// addresses, favourites, frequently used files, FAQ material, the operator list) and their
// cache files: what the list messages store and read. The agent implements it.

#include <memory>
#include <string>

#include "agent/CacheKind.h"

class FAQ;
class PersonFAQ;
class CannedUrl;
class Favor;
class FUF;
class FaqMaterialMsg;
class OperatorInfoMsg;

namespace Quillmead::Vostrel {

class AgentKnowledge {
public:
    // The list in force from now on (shared with the windows that show it).
    virtual void SetFaqList(std::shared_ptr<FAQ> list) = 0;
    virtual void SetPersonFaqList(std::shared_ptr<PersonFAQ> list) = 0;
    virtual void SetCannedUrlList(std::shared_ptr<CannedUrl> list) = 0;
    virtual void SetFavorList(std::shared_ptr<Favor> list) = 0;
    virtual void SetFufList(std::shared_ptr<FUF> list) = 0;
    virtual void SetFaqMaterialList(std::shared_ptr<FaqMaterialMsg> list) = 0;
    virtual void SetOperatorList(std::shared_ptr<OperatorInfoMsg> list) = 0;

    // The cache files of the lists, by cache kind.
    virtual bool Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind kind) = 0;
    virtual bool Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind kind) = 0;
    virtual void SaveOperatorListCacheInBackground() = 0;
    virtual std::string CacheFilePath(CacheKind kind) const = 0;

protected:
    ~AgentKnowledge() = default;
};

}  // namespace Quillmead::Vostrel
