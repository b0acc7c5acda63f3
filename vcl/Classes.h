#pragma once
// Components and ownership: an owner frees what it owns, newest first.
#include "vcl/Types.h"

#include <memory>
#include <string>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(std::size_t(index)); }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }

    // True from the start of the destructor on: handlers and notifications stop.
    bool Destroying() const { return FDestroying; }
    // There is no form designer: a running program is never designing.
    bool Designing() const { return false; }

    // Expires when the component is destroyed: work held for later checks it first.
    std::weak_ptr<void> Life() const { return FLife; }

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

protected:
    void BeginDestroy() { FDestroying = true; }

private:
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::string FName;
    bool FDestroying = false;
    std::shared_ptr<void> FLife = std::make_shared<char>(0);
};
