// Opening the registry at start-up and from the connect dialog: a new file
// becomes a registry, a file or server that cannot be used is refused with
// a reason and left as it was, a typed password outlives no connection.

#include "app/database_setup.h"
#include "schema/schema.h"
#include "support/test_db.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cr::app {
namespace {

TEST(DatabaseSetupTest, ANewFileBecomesAnEmptyRegistry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("office.db"));
    QString error;
    auto sqlca = openOrCreate(path, &error);
    ASSERT_TRUE(sqlca) << error.toStdString();
    EXPECT_EQ(schema::version(*sqlca), schema::currentVersion());
    EXPECT_FALSE(sqlca->commNo().isEmpty());
    // Only the registry in the user's data folder gets the demo community.
    EXPECT_EQ(sqlca->selectValue(QStringLiteral("SELECT COUNT(*) FROM tc_ge_building")).toInt(), 0);
}

TEST(DatabaseSetupTest, WhatCannotBeUsedIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    QString error;
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/office.db"));
    EXPECT_FALSE(openOrCreate(missing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));

    // A file that is no database at all keeps every byte.
    const QString letter = dir.filePath(QStringLiteral("letter.db"));
    const QByteArray text = QByteArrayLiteral("这不是数据库，是一封信。\n");
    {
        QFile f(letter);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    error.clear();
    EXPECT_FALSE(openOrCreate(letter, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(letter);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text);

    error.clear();
    EXPECT_FALSE(openOrCreate(QStringLiteral("postgresql://clerk:secret@localhost/registry"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(DatabaseSetupTest, ATypedPasswordServesOneConnectionOnly)
{
    const QString uri = qEnvironmentVariable("CR_TEST_PG");
    if (uri.isEmpty()) GTEST_SKIP() << "CR_TEST_PG not set: no PostgreSQL server for tests";
    // A schema of its own on the test server, dropped afterwards.
    QString error;
    auto scratch = test::openFreshDatabase(Engine::Postgres, false, &error);
    ASSERT_TRUE(scratch) << error.toStdString();
    DbTarget target;
    ASSERT_TRUE(DbTarget::parse(uri, &target, &error));
    target.schema = scratch->schema;
    const bool before = qEnvironmentVariableIsSet("PGPASSWORD");
    const QByteArray old = qgetenv("PGPASSWORD");
    auto sqlca = openRegistry(target, QStringLiteral("typed-for-this-session"), &error);
    ASSERT_TRUE(sqlca) << error.toStdString();
    EXPECT_EQ(qEnvironmentVariableIsSet("PGPASSWORD"), before);
    EXPECT_EQ(qgetenv("PGPASSWORD"), old);
    EXPECT_EQ(schema::version(*sqlca), schema::currentVersion());
}

} // namespace
} // namespace cr::app
