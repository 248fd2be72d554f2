/*
 * Checks that a registry key keeps its values in an INI file under the XDG configuration folder,
 * that reads of absent values return the given default, and that key paths and value names match
 * without regard to case.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(Registry, ValuesLiveInTheUsersConfigurationFolder) {
  TempDir dir;
  ScopedEnv config("XDG_CONFIG_HOME", dir.Path() + "cfg");
  RegistryKey key("Software\\Tessory\\Lumivane 6");
  EXPECT_FALSE(key.ValueExists("data directory"));
  EXPECT_EQ(key.ReadInteger("mode", -7), -7);
  EXPECT_TRUE(key.WriteString("data directory", "/data/"));
  EXPECT_TRUE(key.WriteInteger("mode", 4));
  EXPECT_EQ(RegistryFilePath(), dir.Path() + "cfg/Tessory/registry.ini");
  RegistryKey again("software\\tessory\\lumivane 6");
  EXPECT_EQ(again.ReadString("DATA DIRECTORY"), "/data/");
  EXPECT_EQ(again.ReadInteger("mode"), 4);
  EXPECT_TRUE(again.DeleteValue("mode"));
  EXPECT_FALSE(key.ValueExists("mode"));
}

}  // namespace
