#pragma once

#include <memory>
#include <string>
#include <vector>

namespace plat {

class Archive;
class Object;

// Run-time class record: name, schema and creation by name.
struct RuntimeClass {
    const char* name;
    int schema;
    std::unique_ptr<Object> (*create)();  // null when not creatable by name
    const RuntimeClass* base;             // null for Object

    bool IsDerivedFrom(const RuntimeClass* other) const;
};

// Root of the serialisable classes.
class Object {
  public:
    virtual ~Object() = default;
    virtual const RuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(Archive& ar);

    static const RuntimeClass& StaticClass();
};

// Registry of the classes that can be created by name.
class ClassRegistry {
  public:
    static void Register(const RuntimeClass* cls);
    static const RuntimeClass* Find(const std::string& name);
    static std::unique_ptr<Object> Create(const std::string& name);
    static std::vector<std::string> Names();
};

// Registers a class record when the library holding it is loaded.
struct ClassRegistration {
    explicit ClassRegistration(const RuntimeClass* cls) { ClassRegistry::Register(cls); }
};

}  // namespace plat

// In the class body: the class record and its query.
#define PLAT_DECLARE_SERIAL(Class)                                \
  public:                                                         \
    static const ::plat::RuntimeClass& StaticClass();             \
    const ::plat::RuntimeClass* GetRuntimeClass() const override; \
    static std::unique_ptr<::plat::Object> CreateObject();

// In one source file: defines the record (name, schema, creation by the default
// constructor, base class) and registers it when the library is loaded.
#define PLAT_IMPLEMENT_SERIAL(Class, Base, Schema)                                     \
    std::unique_ptr<::plat::Object> Class::CreateObject() {                            \
        return std::make_unique<Class>();                                              \
    }                                                                                  \
    const ::plat::RuntimeClass& Class::StaticClass() {                                 \
        static const ::plat::RuntimeClass record{#Class, Schema, &Class::CreateObject, \
                                                 &Base::StaticClass()};                \
        return record;                                                                 \
    }                                                                                  \
    const ::plat::RuntimeClass* Class::GetRuntimeClass() const {                       \
        return &StaticClass();                                                         \
    }                                                                                  \
    static const ::plat::ClassRegistration registration_##Class(&Class::StaticClass());
