// How the store's keys and values become the names and texts of a storage area of text items.
// A value's text starts with its kind: "i15" an integer, "f-12.5" a float (the fewest digits that
// give the same float back), "s0,0,7" a string as it stands. A string or a key that is not
// valid UTF-8 cannot be a text item; it is written in hexadecimal ("x" and two digits a byte)
// so every byte still comes back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/pending_writes.h"

namespace engine {

bool IsValidUtf8(std::string_view text);

std::string EncodeStoredValue(const StoredValue& value);
// nullopt for a text that is no value of ours: an unknown kind, digits that do not parse in
// full, an integer outside 32 bits, a float that is NaN.
std::optional<StoredValue> DecodeStoredValue(std::string_view text);

// "k:" and the key, or "x:" and its bytes in hexadecimal.
std::string EncodeItemKey(std::string_view key);
std::optional<std::string> DecodeItemKey(std::string_view name);

// The waiting writes as one text: "D" when they delete everything first, "W" otherwise, then
// for each write the byte lengths and texts of its item key and value ("5:k:abc2:i7").
std::string EncodeJournal(const PendingWrites& writes);
// False, leaving `into` as it was, when the text is no journal of ours.
bool DecodeJournal(std::string_view text, PendingWrites& into);

}  // namespace engine
