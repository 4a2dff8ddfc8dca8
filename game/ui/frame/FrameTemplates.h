#pragma once

namespace pk {
class TemplateRegistry;
}

// Registers the templates of the standard dialogs and the black cover by
// their resource paths.
class FrameTemplates {
public:
    static void Register(pk::TemplateRegistry& templates);
};
