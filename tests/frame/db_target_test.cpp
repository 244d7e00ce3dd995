#include "frame/db_target.h"
#include "frame/sqlca.h"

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
        {"postgresql://clerk@db.local:5433/%E7%99%BB%E8%AE%B0", true, Engine::Postgres, "db.local", 5433, "clerk", "登记"},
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

// Parameters of a server address are passed on to the server connection as
// written, or the address is refused: none is dropped without a word.
TEST(DbTargetTest, AddressParametersArePassedOnOrRefused)
{
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        const char* options;   // as handed to libpq
        const char* display;
    } cases[] = {
        {"encryption required", "postgresql://clerk@db.local/registry?sslmode=require", true, "sslmode=require",
         "postgresql://clerk@db.local:5432/registry?sslmode=require"},
        {"several, order kept", "postgresql://clerk@db.local/registry?sslmode=verify-full&sslrootcert=/etc/ca%20file.pem"
                                "&connect_timeout=3",
         true, "sslmode=verify-full sslrootcert='/etc/ca file.pem' connect_timeout=3",
         "postgresql://clerk@db.local:5432/registry?sslmode=verify-full&sslrootcert=/etc/ca%20file.pem&connect_timeout=3"},
        {"database named in Chinese", "postgresql://%E6%9D%8E@db.local/%E7%99%BB%E8%AE%B0?application_name=%E7%99%BB%E8%AE%B0",
         true, "application_name=登记", "postgresql://李@db.local:5432/登记?application_name=登记"},
        {"names in any case", "postgresql://clerk@db.local/registry?SSLMode=disable", true, "sslmode=disable",
         "postgresql://clerk@db.local:5432/registry?sslmode=disable"},
        {"local socket folder", "postgresql://clerk@/registry?host=/var/run/postgresql&port=5433", true, "",
         "postgresql://clerk@/registry?host=/var/run/postgresql&port=5433"},
        {"password in a parameter", "postgresql://clerk@db.local/registry?password=secret", false, "", ""},
        {"unknown parameter", "postgresql://clerk@db.local/registry?sslmod=require", false, "", ""},
        {"encoding would break the texts", "postgresql://clerk@db.local/registry?client_encoding=GBK", false, "", ""},
        {"host given twice", "postgresql://clerk@db.local/registry?host=other", false, "", ""},
        {"port that is no port", "postgresql://clerk@/registry?host=/tmp&port=x", false, "", ""},
        {"value the driver would split", "postgresql://clerk@db.local/registry?application_name=a;b", false, "", ""},
    };
    for (const Case& c : cases) {
        DbTarget t;
        QString error;
        const bool ok = DbTarget::parse(QString::fromUtf8(c.text), &t, &error);
        EXPECT_EQ(ok, c.ok) << c.name << ": " << error.toStdString();
        if (!ok) {
            EXPECT_FALSE(error.isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(t.connectOptions(), QString::fromUtf8(c.options)) << c.name;
        EXPECT_EQ(t.display(), QString::fromUtf8(c.display)) << c.name;
        // What the status bar shows opens the same database again.
        DbTarget again;
        ASSERT_TRUE(DbTarget::parse(t.display(), &again, &error)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(again.display(), t.display()) << c.name;
        EXPECT_EQ(again.connectOptions(), t.connectOptions()) << c.name;
    }
}

// On the test server: a parameter reaches the session, and a demand the
// server cannot meet (encryption) makes the connection fail instead of
// going on without it.
TEST(DbTargetTest, TheServerSeesTheParameters)
{
    const QString uri = qEnvironmentVariable("CR_TEST_PG");
    if (uri.isEmpty()) GTEST_SKIP() << "CR_TEST_PG not set: no PostgreSQL server for tests";
    const QString sep = uri.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?");
    DbTarget named;
    QString error;
    ASSERT_TRUE(DbTarget::parse(uri + sep + QStringLiteral("application_name=registry_probe"), &named, &error));
    auto db = Sqlca::connect(named, &error);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT current_setting('application_name')")).toString(),
              QStringLiteral("registry_probe"));

    DbTarget encrypted;
    ASSERT_TRUE(DbTarget::parse(uri + sep + QStringLiteral("sslmode=require"), &encrypted, &error));
    DbError failure;
    EXPECT_FALSE(Sqlca::connect(encrypted, &error, &failure)) << "the test server offers no encryption";
    EXPECT_TRUE(failure.detail.contains(QLatin1String("SSL"), Qt::CaseInsensitive)) << failure.detail.toStdString();
}

} // namespace
} // namespace cr
