#pragma once
// The command-line options that set up a virtual radio's identity and faults, shared by the
// pseudo-terminal radio program and the command-line tool.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "link/virtual_radio.h"

namespace pq {

enum class RadioOptionResult { NotARadioOption, Applied, BadValue };

// Applies option `name` ("--model", "--drop", ...) to the radio's identity or faults. `value`
// yields the option's argument, nullopt when there is none. Numbers may be decimal or 0x hex.
RadioOptionResult ApplyVirtualRadioOption(std::string_view name,
                                          const std::function<std::optional<std::string>()>& value,
                                          VirtualRadio& radio);

}  // namespace pq
