#pragma once

#include "framework/core/objects/Object.h"
#include "framework/core/objects/Singleton.h"
#include "framework/core/settings/GameSettings.h"
#include "platform/files/RegistryStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ConfigNode;

// Writes one value into the registry store: the path names the key and, after its last '\',
// the value. The key is created when missing; a key or value that cannot be written is
// skipped.
class RegistryValueWriter {
public:
    RegistryValueWriter(platform::RegistryStore root, std::string_view path);
    virtual ~RegistryValueWriter() = default;

    // Every '/' becomes '\'; the path splits at its last '\'. Without one (or with only a
    // leading one), the key is empty and the whole path is the value name.
    void setPath(std::string_view path);
    const std::string& key() const { return key_; }
    const std::string& valueName() const { return valueName_; }

    // True when the value was stored.
    virtual bool write() = 0;

protected:
    platform::RegistryStore root_;
    std::string key_;
    std::string valueName_;
};

class RegistryNumberWriter : public RegistryValueWriter {
public:
    using RegistryValueWriter::RegistryValueWriter;
    void setValue(std::uint32_t value) { value_ = value; }
    bool write() override;

private:
    std::uint32_t value_ = 0;
};

class RegistryStringWriter : public RegistryValueWriter {
public:
    using RegistryValueWriter::RegistryValueWriter;
    void setValue(std::string value) { value_ = std::move(value); }
    bool write() override;

private:
    std::string value_;
};

// Keeps the player's settings in the registry store under the game's key: six numbers, every
// flag as 0 or 1. They are saved whenever they change and read back once at start-up; a key
// that cannot be read or written leaves the settings as they are.
class SettingsStore : public Object, public Singleton<SettingsStore> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The store over a record made by the caller, which the store then owns; a null record is
    // replaced by one with the defaults.
    static SettingsStore* create(GameSettings* settings);
    ~SettingsStore() override;

    GameSettings& settings() { return *settings_; }

    // The key of the settings; every '/' is kept as '\'.
    void setKeyPath(std::string_view path);
    const std::string& keyPath() const { return keyPath_; }

    bool dontUseRegistry() const { return dontUseRegistry_; }
    bool shutdownCorrect() const { return shutdownCorrect_; }
    bool fatalError() const { return fatalError_; }

    // Writes all six settings as numbers (the store's own flags are never written).
    virtual void saveToRegistry();
    // Reads every value of the key into the settings and the store's flags, the volumes held
    // to 0 .. 255. Then a correct last shut-down is taken as spent, and after an incorrect one
    // the game starts windowed.
    virtual void loadFromRegistry();
    // The record's leaves, plus the Boolean leaves "dontuseregistry", "shutdowncorrect" and
    // "fatalerror".
    virtual void writeTo(ConfigNode& node) const;
    virtual void readFrom(const ConfigNode& node);

private:
    explicit SettingsStore(GameSettings* settings);

    std::unique_ptr<GameSettings> settings_;
    std::string keyPath_;
    bool dontUseRegistry_ = false;
    bool shutdownCorrect_ = true;
    bool fatalError_ = false;
};
