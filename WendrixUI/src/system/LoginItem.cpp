/*
 * Reads and changes whether the app, or a helper item, opens at login. The platform service does
 * the work; this code translates its states and puts `LiveGuard` in front of each change.
 */
#include "wendrix/system/LoginItem.h"

#include "wendrix/system/LiveGuard.h"

namespace wendrix {

using Service = platform::LoginItemService;

LoginItem::Status LoginItem::fromService(Service::Status status) {
    switch (status) {
    case Service::Status::enabled: return Status::on;
    case Service::Status::requiresApproval: return Status::needsApproval;
    // An item the service has never registered and one it cannot find both count as off.
    case Service::Status::notRegistered:
    case Service::Status::notFound: break;
    }
    return Status::off;
}

LoginItem::Status LoginItem::status(Service& service) {
    return fromService(service.status(Service::mainApp));
}

std::optional<LoginItem::Error> LoginItem::set(bool on, Service& service, bool testHost) {
    // The guard comes first, so in a test host the process stops before the service is touched.
    LiveGuard::check(on ? "open at login on" : "open at login off", testHost);
    return on ? service.registerItem(Service::mainApp) : service.unregisterItem(Service::mainApp);
}

void LoginItem::openSettings(Service& service) {
    service.openSettings();
}

bool LoginItem::itemEnabled(std::string_view item, Service& service) {
    // An item still waiting for approval counts as not enabled, although `status` reports that
    // state separately for the app.
    return service.status(item) == Service::Status::enabled;
}

std::optional<LoginItem::Error> LoginItem::setItem(std::string_view item, bool on, Service& service, bool testHost) {
    LiveGuard::check(on ? "a helper's login item on" : "a helper's login item off", testHost);
    return on ? service.registerItem(item) : service.unregisterItem(item);
}

} // namespace wendrix
