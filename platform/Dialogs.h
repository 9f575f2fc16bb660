// A modal message with an OK button, shown by whatever front end has installed its handler.
#pragma once

#include <functional>
#include <string>

namespace platform {

using MessageHandler = std::function<void(const std::string& text)>;

// Installs the handler that shows messages and returns the one it replaces. Without one, a message
// goes to standard error.
MessageHandler SetMessageHandler(MessageHandler handler);

// Returns once the user has acknowledged the message.
void ShowMessage(const std::string& text);

}  // namespace platform
