#include "platform/DriveServices.h"

namespace platform {

namespace {
DriveServices* g_services = nullptr;
}

DriveServices& driveServices()
{
    return g_services ? *g_services : systemDriveServices();
}

void setDriveServices(DriveServices* services)
{
    g_services = services;
}

} // namespace platform
