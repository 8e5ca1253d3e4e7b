// The settings store: whatever bytes lie in settings.sqlite, opening reads what it can or keeps the
// file aside, and the store goes on working and saving.
#include "fuzz/fuzz_env.h"
#include "platform/runtime/log.h"
#include "platform/store/settings_store.h"

using namespace hunt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::fs::path dir = fuzz::scratch() / "store";
    fuzz::fs::remove_all(dir);
    fuzz::writeInput(dir / "settings.sqlite", data, size);
    Log log;
    {
        SettingsStore store(dir, log);
        for (const std::string& key : store.keys()) {
            if (store.isString(key)) (void)store.getString(key);
            else (void)store.getInt(key);
        }
        store.setInt("coins", 750);
        store.setString("weapon", "rifle");
        store.save();
    }
    SettingsStore again(dir, log);
    // After a damaged file is kept aside the store starts fresh and saves; a readable one keeps
    // what it had and takes the new values.
    if (again.persistent() && again.getInt("coins") != 750) __builtin_trap();
    return 0;
}
