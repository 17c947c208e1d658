#pragma once
// Settings a text field or text view keeps for the keyboard that edits it. The desktop host
// types with the computer's keyboard whatever they say; they are stored and answered.

namespace platform {

enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done };

enum class KeyboardType {
    Default,
    AsciiCapable,
    NumbersAndPunctuation,
    Url,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress
};

}  // namespace platform
