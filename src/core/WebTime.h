#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/Prelude.h"
#include "platform/DateTime.h"

enum class WebTimeEvent { OnGetWebTimeSuccess };

/// A clock that the player cannot set: the Date header of the first site of the setting "webtime.urls" that answers,
/// counted on from there. Main thread only, but for `UnixMs`.
namespace WebTime {

/// Run once at boot: asks now, and again at each change of network until the time is known.
void Start();
/// Asks the sites in turn, in place of any request still running, and tells `done` whether one gave the time.
void Request(std::function<void(bool fixed)> done = {});

/// The local time; none until a site has answered.
std::optional<DateTime> Now();
/// The same in Unix milliseconds. Safe on any thread.
std::optional<int64_t> UnixMs();

/// The local time of an HTTP date, which may end in an offset such as "+0800"; none when it does not parse.
std::optional<DateTime> Gmt2Local(std::string_view text);

}  // namespace WebTime
