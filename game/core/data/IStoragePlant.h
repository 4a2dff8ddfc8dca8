#pragma once

#include "game/core/data/PrefCodec.h"

#include <memory>
#include <string_view>

namespace Tolvane::DataCenter {

class DataModel;
struct FieldInfo;

// Where a model store reads and writes its fields.
class IStoragePlant {
public:
    virtual ~IStoragePlant() = default;

    virtual void Initialize(std::string_view dbBName) = 0;
    // Reads one field of data; a field whose key is absent keeps its value.
    virtual void Read(DataModel& data, const FieldInfo& info) = 0;
    // Writes a value under a name of the model (a field, or an entry key).
    virtual void Write(std::string_view name, const Utility::PrefValue& value) = 0;
    // Writes the whole current value of a field.
    virtual void Write(const FieldInfo& info, const DataModel& data) = 0;

    template <class T>
        requires(!std::is_same_v<T, Utility::PrefValue>)
    void Write(std::string_view name, const T& value) {
        Write(name, Utility::PrefCodec::Encode(value));
    }
};

class IPlantCreator {
public:
    virtual ~IPlantCreator() = default;
    virtual std::unique_ptr<IStoragePlant> CreateStoragePlant(std::string_view dbName) = 0;
};

// Gives every store a preference-store plant. Making the first one registers
// the flush of the store when the app is paused.
class DefaultPlantCreator final : public IPlantCreator {
public:
    DefaultPlantCreator();
    std::unique_ptr<IStoragePlant> CreateStoragePlant(std::string_view dbName) override;
};

} // namespace Tolvane::DataCenter
