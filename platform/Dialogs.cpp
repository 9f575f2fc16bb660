// Routes messages to the installed handler, or to standard error when there is none.
#include "platform/Dialogs.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {
MessageHandler& CurrentHandler()
{
    static MessageHandler handler;
    return handler;
}
}  // namespace

MessageHandler SetMessageHandler(MessageHandler handler) { return std::exchange(CurrentHandler(), std::move(handler)); }

void ShowMessage(const std::string& text)
{
    if (CurrentHandler()) {
        CurrentHandler()(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

}  // namespace platform
