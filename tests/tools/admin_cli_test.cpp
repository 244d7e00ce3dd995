// community-admin as the administrator runs it: the built program, its exit
// codes and its messages.
#include "support/sqlite_file.h"
#include "support/test_db.h"
#include "tools/admin_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace cr::test {
namespace {

TEST(AdminCli, HelpAndUsageErrors)
{
    const Outcome help = admin({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"init DB", "demo DB --size small|large [--seed N]", "upgrade DB", "info DB",
                                "set-commno DB CODE", "PGPASSWORD"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(command))) << command;
    EXPECT_EQ(admin({}).exitCode, 2);
    EXPECT_EQ(admin({QStringLiteral("info"), QStringLiteral("--help")}).exitCode, 0);

    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("explode"), QStringLiteral("x.db")}, "未知的命令"},
        {{QStringLiteral("info")}, "数据库参数"},
        {{QStringLiteral("info"), QStringLiteral("a.db"), QStringLiteral("b.db")}, "数据库参数"},
        {{QStringLiteral("demo"), QStringLiteral("x.db")}, "--size"},
        {{QStringLiteral("demo"), QStringLiteral("x.db"), QStringLiteral("--size"), QStringLiteral("huge")}, "small 或 large"},
        {{QStringLiteral("demo"), QStringLiteral("x.db"), QStringLiteral("--size=small"), QStringLiteral("--seed"), QStringLiteral("-3")}, "--seed"},
        {{QStringLiteral("demo"), QStringLiteral("x.db"), QStringLiteral("--size")}, "缺少取值"},
        {{QStringLiteral("init"), QStringLiteral("x.db"), QStringLiteral("--password"), QStringLiteral("s")}, "未知的选项"},
        {{QStringLiteral("set-commno"), QStringLiteral("x.db"), QStringLiteral("11 01")}, "社区编号"},
        {{QStringLiteral("coverage"), QStringLiteral("a.db"), QStringLiteral("b.db")}, "数据库参数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(failsWith(admin(c.args), 2, QString::fromUtf8(c.message)));
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("x.db")));
}

TEST(AdminCli, UnusableDatabasesAreReportedNotCreated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/registry.db"));
    const QString missingFile = dir.filePath(QStringLiteral("absent.db"));
    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("init"), missingFolder}, "文件夹不存在"},
        {{QStringLiteral("demo"), missingFolder, QStringLiteral("--size"), QStringLiteral("small")}, "文件夹不存在"},
        {{QStringLiteral("info"), missingFile}, "数据库文件不存在"},
        {{QStringLiteral("upgrade"), missingFile}, "数据库文件不存在"},
        {{QStringLiteral("set-commno"), missingFile, QStringLiteral("110105001002")}, "数据库文件不存在"},
        {{QStringLiteral("info"), dir.path()}, "文件夹"},
        {{QStringLiteral("info"), QStringLiteral("postgresql://clerk:secret@127.0.0.1:5432/registry")}, "密码"},
        {{QStringLiteral("info"), QStringLiteral("postgresql://")}, "数据库地址"},
        // Port 1 on the loopback interface: nobody listens, the connection is refused at once.
        {{QStringLiteral("info"), QStringLiteral("postgresql://nobody@127.0.0.1:1/registry")}, "无法连接数据库"},
        {{QStringLiteral("init"), QStringLiteral("postgresql://nobody@127.0.0.1:1/registry")}, "无法连接数据库"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(failsWith(admin(c.args), 1, QString::fromUtf8(c.message)));
    }
    EXPECT_FALSE(QFile::exists(missingFile));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("no"))).exists());
}

TEST(AdminCli, AFileThatIsNoDatabaseIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.db"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray text = QByteArray("这不是数据库，只是一份笔记。\n").repeated(200);
    f.write(text);
    f.close();
    for (const QString& command : {QStringLiteral("init"), QStringLiteral("info"), QStringLiteral("upgrade")}) {
        const Outcome o = admin({command, path});
        EXPECT_EQ(o.exitCode, 1) << command.toStdString() << ": " << o.err.toStdString();
        EXPECT_FALSE(o.err.isEmpty());
    }
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), text);
}

TEST(AdminCli, InitThatFailsOnANewFileRemovesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.db"));
    // A folder where SQLite wants its rollback journal: the first write fails.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("-journal")));
    const Outcome o = admin({QStringLiteral("init"), path});
    EXPECT_EQ(o.exitCode, 1) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("建立登记库结构失败"))) << o.err.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// The whole life of one registry: init, info, set-commno, upgrade, demo.
void runLifecycle(const QString& db)
{
    Outcome o = admin({QStringLiteral("init"), db});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(failsWith(admin({QStringLiteral("init"), db}), 1, QStringLiteral("已有登记库结构")));

    o = admin({QStringLiteral("set-commno"), db, QStringLiteral("110105009007")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    o = admin({QStringLiteral("upgrade"), db});
    EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("无需升级")));

    o = admin({QStringLiteral("demo"), db, QStringLiteral("--size"), QStringLiteral("small"), QStringLiteral("--seed"),
               QStringLiteral("11")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("tc_ge_personinfo")));
    EXPECT_TRUE(failsWith(admin({QStringLiteral("demo"), db, QStringLiteral("--size"), QStringLiteral("small")}), 1,
                          QStringLiteral("已有登记数据")));

    o = admin({QStringLiteral("info"), db});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("社区编号：110105009007"))) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("结构版本："))) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("tc_ge_houseinfo")));

    // The demo's teams cover its buildings, each house once.
    o = admin({QStringLiteral("coverage"), db, QStringLiteral("--houses")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("（居民小组 "))) << o.out.toStdString();
    EXPECT_FALSE(o.out.contains(QStringLiteral("（居民小组 0 个）"))) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("\n合计"))) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("没有居民小组管辖或由多个居民小组管辖的房屋：\n  （无）"))) << o.out.toStdString();
}

// An older registry holding a house twice: upgrade lists the copies, deletes
// nothing and succeeds; once they are resolved it adds the unique index.
TEST(AdminCli, UpgradeListsDuplicateHousesAndKeepsThem)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("old.db"));
    ASSERT_EQ(admin({QStringLiteral("init"), db}).exitCode, 0);
    // Changes made as another program would, on a connection of their own.
    auto change = [&](const QStringList& statements) {
        QString error;
        DbTarget target;
        DbTarget::parse(db, &target, &error);
        auto sqlca = Sqlca::connect(target, &error);
        bool ok = sqlca != nullptr;
        for (const QString& sql : statements) ok = ok && sqlca->executeRaw(sql);
        return ok && sqlca->commit();
    };
    const QString house = QStringLiteral("INSERT INTO tc_ge_houseinfo (commno, buildingno, unitno, housenumber) "
                                         "VALUES ('c', 12, 1, '101室')");
    ASSERT_TRUE(change({QStringLiteral("DROP INDEX ux_houseinfo_number"),
                        QStringLiteral("UPDATE cr_settings SET value = '2' WHERE name = 'schema_version'"),
                        QStringLiteral("INSERT INTO tc_ge_building (commno, buildingno) VALUES ('c', 12)"), house,
                        house}));
    Outcome o = admin({QStringLiteral("upgrade"), db});
    EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("发现 1 处重复登记的房屋"))) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("楼院 12，单元 1，房号 101室：房屋编号 1、2"))) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("房号唯一约束暂未建立"))) << o.out.toStdString();

    ASSERT_TRUE(change({QStringLiteral("DELETE FROM tc_ge_houseinfo WHERE houseno = 2")}));
    o = admin({QStringLiteral("upgrade"), db});
    EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("已补做"))) << o.out.toStdString();
    EXPECT_FALSE(o.out.contains(QStringLiteral("重复"))) << o.out.toStdString();
}

TEST(AdminCli, LifecycleOnSqlite)
{
    QTemporaryDir dir;
    runLifecycle(dir.filePath(QStringLiteral("registry.db")));
}

TEST(AdminCli, DemoCreatesTheSchemaOfANewFile)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("fresh.db"));
    const Outcome o = admin({QStringLiteral("demo"), db, QStringLiteral("--size=small")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_EQ(admin({QStringLiteral("info"), db}).exitCode, 0);
}

TEST(AdminCli, LifecycleOnPostgres)
{
    ServerDatabase own(QStringLiteral("admin"));
    if (own.null()) GTEST_SKIP() << "CR_TEST_PG not set: no PostgreSQL server for tests";
    runLifecycle(own.uri());
    EXPECT_TRUE(own.drop());
    EXPECT_TRUE(failsWith(admin({QStringLiteral("info"), own.uri()}), 1, QStringLiteral("无法连接数据库")));
}

// A SQLite file of another program: no command adds the registry's tables
// to it or reads it as a registry, and its own tables stay as they were.
TEST(AdminCli, AnotherProgramsDatabaseIsRefusedAndLeftAlone)
{
    SqliteFile file;
    const QString path = file.path();
    {
        auto db = file.open();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->executeRaw(QStringLiteral("CREATE TABLE invoices (no INTEGER, total NUMERIC(10,2))")));
        ASSERT_TRUE(db->commit());
    }
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("init"), path}, "不是社区登记库"},
        {{QStringLiteral("demo"), path, QStringLiteral("--size=small")}, "不是社区登记库"},
        {{QStringLiteral("info"), path}, "不是登记库"},
        {{QStringLiteral("upgrade"), path}, "不是登记库"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.first().toStdString());
        EXPECT_TRUE(failsWith(admin(c.args), 1, QString::fromUtf8(c.message)));
    }
    auto db = file.open();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->selectValue(QStringLiteral("SELECT group_concat(name) FROM sqlite_master")).toString(),
              QStringLiteral("invoices"));
}

// A registry whose recorded version lags behind its real structure (restored
// or copied by hand) upgrades without "index already exists".
TEST(AdminCli, UpgradePassesOverChangesAlreadyMade)
{
    SqliteFile file;
    const QString path = file.path();
    ASSERT_EQ(admin({QStringLiteral("init"), path}).exitCode, 0);
    {
        auto db = file.open();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute(QStringLiteral("UPDATE cr_settings SET value = '1' WHERE name = 'schema_version'")));
        ASSERT_TRUE(db->commit());
    }
    const Outcome o = admin({QStringLiteral("upgrade"), path});
    EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("从结构版本 1 升级到"))) << o.out.toStdString();
}

} // namespace
} // namespace cr::test
