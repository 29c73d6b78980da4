// Password hashing and verification.
#include "database/dberror.h"
#include "database/password.h"

#include <QTest>

class TestPassword : public QObject {
    Q_OBJECT
private slots:
    void hashVerifiesOnlyItsPassword();
    void hashesAreSaltedAndFitTheColumn();
    void storedValueMatching_data();
    void storedValueMatching();
    void typedPasswordsAreLimited();
};

void TestPassword::hashVerifiesOnlyItsPassword()
{
    const QString hash = db::hashPassword(QStringLiteral("Tiger'7\""));
    QVERIFY(db::isPasswordHash(hash));
    QVERIFY(db::passwordMatches(hash, QStringLiteral("Tiger'7\"")));
    QVERIFY(!db::passwordMatches(hash, QStringLiteral("tiger'7\"")));
    QVERIFY(!db::passwordMatches(hash, QStringLiteral("Tiger'7")));
    QVERIFY(!db::passwordMatches(hash, QString()));
    // The hash itself typed as a password is no way in.
    QVERIFY(!db::passwordMatches(hash, hash));
}

void TestPassword::hashesAreSaltedAndFitTheColumn()
{
    const QString a = db::hashPassword(QStringLiteral("sample"));
    const QString b = db::hashPassword(QStringLiteral("sample"));
    QVERIFY(a != b);
    QVERIFY(a.size() <= db::kPasswordColumnSize);
    QVERIFY(a.startsWith(QLatin1String("$argon2id$")));
    // Non-ASCII passwords round-trip too.
    QVERIFY(db::passwordMatches(db::hashPassword(QStringLiteral("Zürich€")), QStringLiteral("Zürich€")));
}

void TestPassword::storedValueMatching_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");

    QTest::newRow("plain equal") << QVariant(QStringLiteral("apple")) << QStringLiteral("apple") << true;
    QTest::newRow("plain other case") << QVariant(QStringLiteral("apple")) << QStringLiteral("Apple") << false;
    QTest::newRow("plain prefix") << QVariant(QStringLiteral("apple")) << QStringLiteral("app") << false;
    QTest::newRow("plain longer typed") << QVariant(QStringLiteral("apple")) << QStringLiteral("apples") << false;
    QTest::newRow("plain with space") << QVariant(QStringLiteral("apple ")) << QStringLiteral("apple") << false;
    QTest::newRow("null stored, empty typed") << QVariant() << QString() << false;
    QTest::newRow("null string stored") << QVariant(QMetaType::fromType<QString>()) << QString() << false;
    QTest::newRow("empty stored, empty typed") << QVariant(QString(QLatin1String(""))) << QString() << true;
    // A plain password that looks like the start of a hash is still plain.
    QTest::newRow("plain like a hash") << QVariant(QStringLiteral("$argon2id$")) << QStringLiteral("$argon2id$")
                                       << true;
    QTest::newRow("broken hash") << QVariant(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$garbage"))
                                 << QStringLiteral("garbage") << false;
}

void TestPassword::storedValueMatching()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(db::passwordMatches(stored, typed), matches);
}

void TestPassword::typedPasswordsAreLimited()
{
    const QString ten(db::kPasswordMaxLength, QLatin1Char('x'));
    QVERIFY(db::passwordMatches(db::hashPassword(ten), ten));
    try {
        db::hashPassword(ten + QLatin1Char('x'));
        QFAIL("an eleven-character password was hashed");
    } catch (const db::Error& e) {
        QCOMPARE(e.kind(), db::Error::Kind::Usage);
    }
}

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
