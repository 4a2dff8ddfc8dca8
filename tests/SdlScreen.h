#pragma once

// A hidden 720x1280 window on the dummy video driver, drawn by the SDL
// software renderer from an engine's draw list, with the program's fonts
// measuring the layout; frames are saved as PNG files in the build's
// "screens" folder, to be looked at, and read back for pixel checks.
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/RgbaImage.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/ui/sdl/TtfFontCache.h"
#include "platform/ui/sdl/TtfTextMeasurer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SdlScreen {
    SdlScreen(pk::Engine& engine, const char* title) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = pk::SdlWindow::Open({.title = title, .width = 720, .height = 1280, .hidden = true});
        if (window) sdl = std::make_unique<pk::SdlBackend>(window->Renderer(), pk::Vector2{720, 1280});
        if (sdl) render = std::make_unique<pk::RenderSystem>(engine, *sdl);
        // Layout measures with the fonts the backend draws with, as in the program.
        fonts = std::make_unique<pk::TtfFontCache>();
        if (fonts->Ready()) {
            measurer = std::make_unique<pk::TtfTextMeasurer>(*fonts);
            pk::TextMeasurer::SetCurrent(measurer.get());
        }
        std::filesystem::create_directories(Shots());
    }
    ~SdlScreen() {
        pk::TextMeasurer::SetCurrent(nullptr);
        measurer.reset();
        fonts.reset();
        render.reset();
        sdl.reset();
        window.reset();
    }
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    static std::filesystem::path Shots() { return std::filesystem::path(PLONKIT_BINARY_DIR) / "screens"; }

    // The last drawn frame, saved as screens/<name>.png and read back.
    std::optional<pk::RgbaImage> Shoot(const std::string& name) {
        const std::filesystem::path file = Shots() / (name + ".png");
        EXPECT_TRUE(sdl->SaveScreenshot(file));
        auto image = pk::RgbaImage::ReadPng(file);
        if (!image) ADD_FAILURE() << "no screenshot " << file;
        return image;
    }

    std::unique_ptr<pk::SdlWindow> window;
    std::unique_ptr<pk::SdlBackend> sdl;
    std::unique_ptr<pk::RenderSystem> render;
    std::unique_ptr<pk::TtfFontCache> fonts;
    std::unique_ptr<pk::TtfTextMeasurer> measurer;
};
