#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pk {

// The system browser. Only web addresses (http or https, a host, no spaces
// or control characters) are handed on, each as one argument of
// "xdg-open", started without a shell; anything else is refused and logged.
class Browser {
public:
    virtual ~Browser() = default;

    // The browser the program uses; the system one unless replaced.
    static Browser& Current();
    static void SetCurrent(Browser* browser);  // nullptr restores the system one

    static bool IsWebAddress(std::string_view address);

    // False (logged) for an address that is not a web address, or when the
    // browser cannot be started.
    bool OpenURL(std::string_view address);

protected:
    // Starts the browser on an address already checked.
    virtual bool Launch(const std::string& address);
};

// A browser that records what it was asked to open (tests).
class RecordingBrowser final : public Browser {
public:
    const std::vector<std::string>& Opened() const { return _opened; }

protected:
    bool Launch(const std::string& address) override {
        _opened.push_back(address);
        return true;
    }

private:
    std::vector<std::string> _opened;
};

} // namespace pk
