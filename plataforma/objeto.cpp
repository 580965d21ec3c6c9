/*
 * Keeps the map from class names to run-time records, through which objects are created by name,
 * and answers ancestry queries by walking the base pointers of those records.
 */
#include "objeto.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace plat {
namespace {

// A local static is built on first use, so registrations made during static initialisation find
// the map ready in whatever order they run.
std::map<std::string, const RuntimeClass*>& Classes() {
    static std::map<std::string, const RuntimeClass*> classes;
    return classes;
}

}  // namespace

// A class counts as derived from itself. Equal names match even when the two records are different
// objects.
bool RuntimeClass::IsDerivedFrom(const RuntimeClass* other) const {
    for (const RuntimeClass* c = this; c; c = c->base)
        if (c == other || std::strcmp(c->name, other->name) == 0) return true;
    return false;
}

const RuntimeClass& Object::StaticClass() {
    static const RuntimeClass record{"CObject", 0, nullptr, nullptr};
    return record;
}

const RuntimeClass* Object::GetRuntimeClass() const {
    return &StaticClass();
}

void Object::Serialize(Archive&) {}

void ClassRegistry::Register(const RuntimeClass* cls) {
    // Stores the pointer only, so the record must outlive its entry; a repeated name replaces the
    // earlier record.
    Classes()[cls->name] = cls;
}

const RuntimeClass* ClassRegistry::Find(const std::string& name) {
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : it->second;
}

std::unique_ptr<Object> ClassRegistry::Create(const std::string& name) {
    const RuntimeClass* cls = Find(name);
    if (!cls || !cls->create) return nullptr;
    return cls->create();
}

std::vector<std::string> ClassRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, cls] : Classes()) names.push_back(name);
    return names;
}

}  // namespace plat
