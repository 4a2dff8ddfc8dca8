#pragma once

#include <cstdint>
#include <map>
#include <string>

// Maps whose entries a template carries. Sprites and text resources are
// named by their resource paths. Nothing in the game reads them yet.
using NNDictionary = std::map<std::int32_t, std::int32_t>;
using NSDictionary = std::map<std::int32_t, std::string>;
using SSDictionary = std::map<std::string, std::string>;
using SSpriteAssetDictionary = std::map<std::string, std::string>;
using STextAssetDictionary = std::map<std::string, std::string>;
using ITextAssetDictionary = std::map<std::int32_t, std::string>;
