// Password hashing and verification.
#include "main/testmain.h"
#include "database/dberror.h"
#include "database/password.h"

#include <QSet>
#include <QTest>

// Exercises hashing, matching and length counting without opening a database. Hashes are never
// compared with fixed text: their salt changes on each call, so a test hashes a password and
// offers candidates to db::passwordMatches. The slots ending in _data fill the table for the slot
// of the same name, which then runs once per row. The tests share no state and may run in any
// order.
class TestPassword : public QObject {
    Q_OBJECT
private slots:
    void hashVerifiesOnlyItsPassword();
    void hashesAreSaltedAndFitTheColumn();
    void storedValueMatching_data();
    void storedValueMatching();
    void typedPasswordsAreLimited();
    void lengthCountsWhatAPersonSees_data();
    void lengthCountsWhatAPersonSees();
    void manyHashedAtOnce();
};

void TestPassword::hashVerifiesOnlyItsPassword()
{
    const QString hash = db::hashPassword(QStringLiteral("Tiger'7\""));
    QVERIFY(db::isPasswordHash(hash));
    QVERIFY(db::passwordMatches(hash, QStringLiteral("Tiger'7\"")));
    // Each near miss differs in one respect: the case of the first letter, the missing last quote,
    // then nothing typed at all.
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
    // Equal passwords give different strings, so a stored hash can't be checked by hashing again
    // and comparing; it has to go through passwordMatches.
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
    // Null and empty are kept apart: a Null stored value matches nothing, even when nothing is
    // typed, while an empty stored string matches empty input.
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
    // Ten letters, and ten faces of two UTF-16 units each.
    for (const QString& one : {QStringLiteral("x"), QString::fromUtf8("\xF0\x9F\x98\x80")}) {
        // The face makes 20 UTF-16 units here and is still accepted, so the limit can't be tested
        // with QString::size().
        const QString ten = one.repeated(db::kPasswordMaxLength);
        QVERIFY(db::passwordMatches(db::hashPassword(ten), ten));
        try {
            db::hashPassword(ten + one);
            QFAIL("an eleven-character password was hashed");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Kind::Usage);
        }
    }
}

void TestPassword::lengthCountsWhatAPersonSees_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("letters") << QStringLiteral("Tiger'7\"") << 8;
    QTest::newRow("accented, composed") << QStringLiteral("Z\u00FCrich") << 6;
    // Seven UTF-16 units, since the u and its mark are separate, yet six characters as in the
    // composed row above.
    QTest::newRow("accented, combining mark") << QStringLiteral("Zu\u0308rich") << 6;
    // The literal is split before "ab" because a and b are hex digits and would be read as part of
    // the last \x escape. Six UTF-16 units count as four characters.
    QTest::newRow("faces beyond the BMP") << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x90\xB1" "ab") << 4;
    QTest::newRow("a flag") << QString::fromUtf8("\xF0\x9F\x87\xB3\xF0\x9F\x87\xBF") << 1;
    // Five UTF-16 units, two for each person and one for the joiner, count as one.
    QTest::newRow("a family joined by ZWJ")
        << QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7") << 1;
    QTest::newRow("a thumb with its skin tone") << QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD") << 1;
}

void TestPassword::lengthCountsWhatAPersonSees()
{
    QFETCH(QString, typed);
    QFETCH(int, length);
    QCOMPARE(db::passwordLength(typed), length);
}

MIRTHEL_TEST_GUILESS_MAIN(TestPassword)
void TestPassword::manyHashedAtOnce()
{
    // In order, each its own salt, the progress told up to the whole.
    QStringList typed;
    for (int i = 0; i < 9; ++i)
        typed << QStringLiteral("pass%1").arg(i % 3);
    int lastDone = 0;
    const QStringList hashes = db::hashPasswords(typed, [&](int done) {
        // A failure here returns from the lambda only; the test goes on after hashPasswords
        // returns.
        QVERIFY(done >= lastDone);
        lastDone = done;
    });
    QCOMPARE(hashes.size(), typed.size());
    QCOMPARE(lastDone, int(typed.size()));
    QCOMPARE(QSet<QString>(hashes.begin(), hashes.end()).size(), typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QVERIFY(db::passwordMatches(hashes.at(i), typed.at(i)));
        // The neighbour always differs, also at the wrap: entry 8 is "pass2" and entry 0 is
        // "pass0". A list returned out of order would fail here or just above.
        QVERIFY(!db::passwordMatches(hashes.at(i), typed.at((i + 1) % typed.size())));
    }
    // One password refused refuses them all.
    try {
        // The first password is acceptable and the second has 23 characters. The exception leaves
        // the caller no partial list.
        db::hashPasswords({QStringLiteral("fine"), QStringLiteral("far too long a password")});
        QFAIL("a password over the limit was hashed");
    } catch (const db::Error& e) {
        QCOMPARE(e.kind(), db::Error::Kind::Usage);
    }
    QVERIFY(db::hashPasswords({}).isEmpty());
}

#include "tst_password.moc"
