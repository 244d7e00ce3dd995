#include "frame/db_target.h"

#include <gtest/gtest.h>

namespace cr {
namespace {

TEST(DbTargetTest, ParsesFilesAndServerAddresses)
{
    struct Case {
        const char* text;
        bool ok;
        Engine engine;
        const char* host;
        int port;
        const char* user;
        const char* database;
    } cases[] = {
        {"/tmp/registry.db", true, Engine::Sqlite, "", 0, "", ""},
        {"postgresql://clerk@db.local:5433/registry", true, Engine::Postgres, "db.local", 5433, "clerk", "registry"},
        {"postgresql://clerk@127.0.0.1/registry", true, Engine::Postgres, "127.0.0.1", 5432, "clerk", "registry"},
        {"postgresql://clerk:secret@127.0.0.1/registry", false, Engine::Postgres, "", 0, "", ""},
        {"postgresql:///nohost", false, Engine::Postgres, "", 0, "", ""},
        {"   ", false, Engine::Sqlite, "", 0, "", ""},
    };
    for (const Case& c : cases) {
        DbTarget t;
        QString error;
        const bool ok = DbTarget::parse(QString::fromUtf8(c.text), &t, &error);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (!ok) {
            EXPECT_FALSE(error.isEmpty()) << c.text;
            continue;
        }
        EXPECT_EQ(t.engine, c.engine) << c.text;
        if (t.engine == Engine::Postgres) {
            EXPECT_EQ(t.host, QString::fromUtf8(c.host));
            EXPECT_EQ(t.port, c.port);
            EXPECT_EQ(t.user, QString::fromUtf8(c.user));
            EXPECT_EQ(t.database, QString::fromUtf8(c.database));
        }
    }
}

} // namespace
} // namespace cr
