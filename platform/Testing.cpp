#include "platform/Testing.h"

#include <mutex>

namespace platform::testing {

namespace {

struct Hooks {
    BeforeEnterHook beforeEnter;
    RemovalHook removal;
    PosixDeletionHook posixDeletion;
    PosixDeletionAnswerHook posixDeletionAnswer;
    DriveServices* driveServices = nullptr;
    std::optional<bool> elevation;
    // The registry is used from more than one thread; its hook is read under the lock.
    std::mutex registryMutex;
    RegistryHook registry;
    HiveWriteHook hiveWrite;
};

Hooks& hooks()
{
    static Hooks instance;
    return instance;
}

} // namespace

void setBeforeEnterHook(BeforeEnterHook hook)
{
    hooks().beforeEnter = std::move(hook);
}

void setRemovalHook(RemovalHook hook)
{
    hooks().removal = std::move(hook);
}

void setPosixDeletionHook(PosixDeletionHook hook)
{
    hooks().posixDeletion = std::move(hook);
}

void setPosixDeletionAnswerHook(PosixDeletionAnswerHook hook)
{
    hooks().posixDeletionAnswer = std::move(hook);
}

void setDriveServices(DriveServices* services)
{
    hooks().driveServices = services;
}

void setElevation(std::optional<bool> elevated)
{
    hooks().elevation = elevated;
}

void setRegistryHook(RegistryHook hook)
{
    std::lock_guard lock(hooks().registryMutex);
    hooks().registry = std::move(hook);
}

void setHiveWriteHook(HiveWriteHook hook)
{
    hooks().hiveWrite = std::move(hook);
}

namespace detail {

bool allowEnter(const std::string& directoryPath)
{
    const BeforeEnterHook& hook = hooks().beforeEnter;
    return !hook || hook(directoryPath);
}

void removalUnderWay(const std::string& directoryPath, std::string_view name)
{
    if (const RemovalHook& hook = hooks().removal)
        hook(directoryPath, name);
}

bool posixDeletionTaken(bool volumeOffers)
{
    const PosixDeletionHook& hook = hooks().posixDeletion;
    return hook ? hook(volumeOffers) : volumeOffers;
}

void posixDeletionAnswered(long status)
{
    if (const PosixDeletionAnswerHook& hook = hooks().posixDeletionAnswer)
        hook(status);
}

DriveServices* driveServicesInPlace()
{
    return hooks().driveServices;
}

std::optional<bool> elevationInPlace()
{
    return hooks().elevation;
}

RegistryStatus askRegistryHook(const RegistryCallInfo& info)
{
    RegistryHook hook;
    {
        std::lock_guard lock(hooks().registryMutex);
        hook = hooks().registry;
    }
    // Called outside the lock: a hook may well use the registry itself.
    return hook ? hook(info) : RegistryStatus::Ok;
}

bool allowHiveWriteStep(HiveWriteStep step)
{
    const HiveWriteHook& hook = hooks().hiveWrite;
    return !hook || hook(step);
}

} // namespace detail

} // namespace platform::testing
