// What the phone's system shows or opens for the application: a message box and a web address
// handed to the browser. On the desktop both are only recorded ("message", "url") and logged;
// nothing is launched, and an address never goes through a shell.
#pragma once

#include <string>
#include <vector>

namespace engine {

void messageBox(const std::string& text, const std::string& title);

// False only for an empty address.
bool openURL(const std::string& url);

// Every box and address so far, with their texts exactly as given (the records show control
// characters escaped, so each stays on one timeline line).
struct MessageBoxShown {
    std::string title;
    std::string text;
};
std::vector<MessageBoxShown> messageBoxesShown();
std::vector<std::string> urlsOpened();

}  // namespace engine
