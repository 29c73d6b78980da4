#include "schemaauthority.h"
#include "dberror.h"
#include "recordingsql.h"
#include "recordset.h"
#include "schema.h"
#include "schemaroles.h"

namespace db::schema {

namespace {

// The session of the connection, as a view of the owner's (a view reads
// with its owner's rights, so the sessions stay unreadable to the
// classroom): one row while the session named by mirthel.session is open.
const char* const kSessionNow =
    "CREATE VIEW @D@.\"mxSessionNow\" AS SELECT \"Session_Kind\", \"Session_Person\" FROM @D@.\"mxSessions\" "
    "WHERE \"Session_Hash\" = sha256(convert_to(COALESCE(current_setting('mirthel.session', true), ''), 'UTF8')) "
    "AND \"Session_Expires\" > now()";

// A row of a pupil's own is seen by that pupil's session and a teacher's.
const char* const kOwnRow =
    "(s.\"Session_Kind\" = 'teacher' OR (s.\"Session_Kind\" = 'student' AND s.\"Session_Person\" = %1))";

const char* const kTables[] = {
    "CREATE TABLE @D@.\"mxSessions\" (\"Session_Hash\" BYTEA PRIMARY KEY, "
    "\"Session_Kind\" VARCHAR(10) NOT NULL CHECK (\"Session_Kind\" IN ('student', 'teacher')), "
    "\"Session_Person\" INTEGER NOT NULL, \"Session_Expires\" TIMESTAMPTZ NOT NULL)",
    "CREATE TABLE @D@.\"mxLoginFailures\" (\"Failure_Kind\" VARCHAR(10) NOT NULL, "
    "\"Failure_Person\" INTEGER NOT NULL, \"Failure_Count\" INTEGER NOT NULL, \"Failure_Locked_Until\" TIMESTAMPTZ, "
    "PRIMARY KEY (\"Failure_Kind\", \"Failure_Person\"))",
};

// The checks every write makes: a session, and one whose rights cover the
// pupil named (NULL: a teacher's session only).
const char* const kRequire = R"SQL(
CREATE FUNCTION @D@."mirthel_require"(student INTEGER) RETURNS VOID LANGUAGE plpgsql STABLE
SET search_path = @D@, pg_temp AS $fn$
DECLARE
  kind TEXT;
  person INTEGER;
BEGIN
  SELECT "Session_Kind", "Session_Person" INTO kind, person FROM "mxSessionNow";
  IF kind IS NULL THEN
    RAISE EXCEPTION 'Nobody is logged in to the scores database on this computer, or the login has run out: log in again'
      USING ERRCODE = '42501';
  END IF;
  IF kind = 'teacher' OR (student IS NOT NULL AND kind = 'student' AND person = student) THEN
    RETURN;
  END IF;
  RAISE EXCEPTION 'Only a teacher may change that' USING ERRCODE = '42501';
END
$fn$)SQL";

const char* const kFunctions[] = {
    // The algorithm, limits and salt of a stored hash ("plain" for a
    // password an older database holds as typed), never the hash.
    R"SQL(
CREATE FUNCTION @C@."login_salt"(kind TEXT, person INTEGER) RETURNS TEXT LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = @D@, pg_temp AS $fn$
SELECT CASE WHEN p IS NULL THEN NULL
            WHEN length(p) > 10 AND left(p, 10) = '$argon2id$' THEN substring(p FROM '^(.*[$])[^$]*$')
            ELSE 'plain' END
FROM (SELECT CASE kind WHEN 'teacher' THEN (SELECT "Teacher_Password" FROM "mxTeachers" WHERE "Teacher_No" = person)
                       WHEN 'student' THEN (SELECT "Student_Password" FROM "mxStudents" WHERE "Student_No" = person)
             END AS p) AS stored
$fn$)SQL",
    // The proof is the hash made with login_salt's settings (or the typed
    // password when the stored one is plain text, which new_hash then
    // replaces). Outcome 'ok' with a new session's token, 'wrong', or
    // 'locked'; wait_seconds: how long the name now waits.
    R"SQL(
CREATE FUNCTION @C@."login"(kind TEXT, person INTEGER, proof TEXT, new_hash TEXT)
RETURNS TABLE (outcome TEXT, token TEXT, wait_seconds INTEGER) LANGUAGE plpgsql SECURITY DEFINER
SET search_path = @D@, pg_temp AS $fn$
DECLARE
  stored TEXT;
  failures INTEGER;
  locked_until TIMESTAMPTZ;
  minutes INTEGER;
  t TEXT;
BEGIN
  IF kind IS NULL OR kind NOT IN ('student', 'teacher') THEN
    RAISE EXCEPTION 'There is no login of that kind' USING ERRCODE = '22023';
  END IF;
  DELETE FROM "mxSessions" WHERE "Session_Expires" <= now();
  SELECT "Failure_Count", "Failure_Locked_Until" INTO failures, locked_until FROM "mxLoginFailures"
    WHERE "Failure_Kind" = kind AND "Failure_Person" = person FOR UPDATE;
  IF locked_until > now() THEN
    RETURN QUERY SELECT 'locked'::TEXT, NULL::TEXT,
      CEIL(EXTRACT(EPOCH FROM locked_until - now()))::INTEGER;
    RETURN;
  END IF;
  IF kind = 'teacher' THEN
    SELECT "Teacher_Password" INTO stored FROM "mxTeachers" WHERE "Teacher_No" = person;
  ELSE
    SELECT "Student_Password" INTO stored FROM "mxStudents" WHERE "Student_No" = person;
  END IF;
  -- Digests compared, so that the time taken tells nothing of the stored value.
  IF stored IS NULL OR proof IS NULL
     OR sha256(convert_to(stored, 'UTF8')) <> sha256(convert_to(proof, 'UTF8')) THEN
    IF stored IS NULL THEN
      -- Nobody of that number, or nobody with a password: nothing to count.
      RETURN QUERY SELECT 'wrong'::TEXT, NULL::TEXT, 0;
      RETURN;
    END IF;
    failures := COALESCE(failures, 0) + 1;
    minutes := CASE WHEN failures >= @FREE@ THEN LEAST(15, 1 << LEAST(failures - @FREE@, 4)) ELSE 0 END;
    INSERT INTO "mxLoginFailures" VALUES (kind, person, failures,
        CASE WHEN minutes > 0 THEN now() + make_interval(mins => minutes) END)
      ON CONFLICT ("Failure_Kind", "Failure_Person") DO UPDATE
      SET "Failure_Count" = EXCLUDED."Failure_Count", "Failure_Locked_Until" = EXCLUDED."Failure_Locked_Until";
    RETURN QUERY SELECT 'wrong'::TEXT, NULL::TEXT, minutes * 60;
    RETURN;
  END IF;
  DELETE FROM "mxLoginFailures" WHERE "Failure_Kind" = kind AND "Failure_Person" = person;
  IF NOT (length(stored) > 10 AND left(stored, 10) = '$argon2id$') AND COALESCE(new_hash ~ @HASHFORM@, false) THEN
    IF kind = 'teacher' THEN
      UPDATE "mxTeachers" SET "Teacher_Password" = new_hash WHERE "Teacher_No" = person;
    ELSE
      UPDATE "mxStudents" SET "Student_Password" = new_hash WHERE "Student_No" = person;
    END IF;
  END IF;
  t := replace(gen_random_uuid()::TEXT, '-', '') || replace(gen_random_uuid()::TEXT, '-', '');
  INSERT INTO "mxSessions" VALUES (sha256(convert_to(t, 'UTF8')), kind, person,
                                   now() + make_interval(hours => @HOURS@));
  RETURN QUERY SELECT 'ok'::TEXT, t, 0;
END
$fn$)SQL",
    R"SQL(
CREATE FUNCTION @C@."logout"() RETURNS INTEGER LANGUAGE plpgsql SECURITY DEFINER
SET search_path = @D@, pg_temp AS $fn$
DECLARE
  n INTEGER;
BEGIN
  DELETE FROM "mxSessions"
    WHERE "Session_Hash" = sha256(convert_to(COALESCE(current_setting('mirthel.session', true), ''), 'UTF8'));
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$fn$)SQL",
    // A new password, as its hash: a pupil's own, or anyone's by a teacher.
    R"SQL(
CREATE FUNCTION @C@."set_password"(kind TEXT, person INTEGER, hash TEXT) RETURNS INTEGER LANGUAGE plpgsql
SECURITY DEFINER SET search_path = @D@, pg_temp AS $fn$
DECLARE
  n INTEGER;
BEGIN
  IF NOT COALESCE(hash ~ @HASHFORM@, false) THEN
    RAISE EXCEPTION 'A password reaches the scores database only as its hash' USING ERRCODE = '22023';
  END IF;
  IF kind = 'teacher' THEN
    PERFORM "mirthel_require"(NULL);
    UPDATE "mxTeachers" SET "Teacher_Password" = hash WHERE "Teacher_No" = person;
  ELSIF kind = 'student' THEN
    PERFORM "mirthel_require"(person);
    UPDATE "mxStudents" SET "Student_Password" = hash WHERE "Student_No" = person;
  ELSE
    RAISE EXCEPTION 'There is no login of that kind' USING ERRCODE = '22023';
  END IF;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$fn$)SQL",
    // A row of the teachers, students or school settings changed (key) or
    // added (key NULL), the columns and values given as a JSON object; the
    // row as stored comes back, its password column empty. A teacher's
    // session may write them all; a pupil's only its own levels, statuses
    // and best.
    R"SQL(
CREATE FUNCTION @C@."write_row"(tab TEXT, key INTEGER, changes JSON) RETURNS JSONB LANGUAGE plpgsql
SECURITY DEFINER SET search_path = @D@, pg_temp AS $fn$
DECLARE
  keycol TEXT;
  pwcol TEXT;
  cols TEXT[];
  list TEXT;
  result JSONB;
  kind TEXT;
  person INTEGER;
  pupil_columns CONSTANT TEXT[] := ARRAY['Student_MLevel', 'Student_ALevel', 'Student_SLevel', 'Student_DLevel',
    'Student_MStatus', 'Student_AStatus', 'Student_SStatus', 'Student_DStatus', 'Student_BestScore',
    'Student_BestDate', 'Student_BestTime'];
BEGIN
  CASE tab
    WHEN 'mxTeachers' THEN keycol := 'Teacher_No'; pwcol := 'Teacher_Password';
    WHEN 'mxStudents' THEN keycol := 'Student_No'; pwcol := 'Student_Password';
    WHEN 'mxControl' THEN keycol := 'Control_Key';
    ELSE RAISE EXCEPTION 'The rows of % cannot be written here', tab USING ERRCODE = '42501';
  END CASE;
  IF changes IS NOT NULL AND json_typeof(changes) <> 'object' THEN
    RAISE EXCEPTION 'The changes must be a JSON object' USING ERRCODE = '22023';
  END IF;
  SELECT COALESCE(array_agg(k ORDER BY k), '{}') INTO cols FROM json_object_keys(COALESCE(changes, '{}')) AS k;
  IF EXISTS (SELECT 1 FROM unnest(cols) AS c
             WHERE c = keycol OR NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = quote_ident(tab)::regclass
                                             AND a.attname = c AND a.attnum > 0 AND NOT a.attisdropped)) THEN
    RAISE EXCEPTION 'Not a column of % that can be written', tab USING ERRCODE = '42703';
  END IF;
  SELECT "Session_Kind", "Session_Person" INTO kind, person FROM "mxSessionNow";
  IF NOT COALESCE(kind = 'teacher' OR (kind = 'student' AND tab = 'mxStudents' AND key = person
                                       AND cols <@ pupil_columns), false) THEN
    PERFORM "mirthel_require"(NULL);
  END IF;
  IF pwcol = ANY (cols) AND (changes ->> pwcol) IS NOT NULL AND NOT (changes ->> pwcol) ~ @HASHFORM@ THEN
    RAISE EXCEPTION 'A password reaches the scores database only as its hash' USING ERRCODE = '22023';
  END IF;
  SELECT string_agg(quote_ident(c), ', ') INTO list FROM unnest(cols) AS c;
  IF key IS NULL AND list IS NULL THEN
    EXECUTE format('INSERT INTO %I DEFAULT VALUES RETURNING to_jsonb(%I.*)', tab, tab) INTO result;
  ELSIF key IS NULL THEN
    EXECUTE format('INSERT INTO %I (%s) SELECT %s FROM json_populate_record(NULL::%I, $1) RETURNING to_jsonb(%I.*)',
                   tab, list, list, tab, tab) INTO result USING changes;
  ELSIF list IS NULL THEN
    EXECUTE format('SELECT to_jsonb(t.*) FROM %I AS t WHERE %I = $1', tab, keycol) INTO result USING key;
  ELSE
    EXECUTE format('UPDATE %I SET (%s) = (SELECT %s FROM json_populate_record(NULL::%I, $1)) WHERE %I = $2 '
                   'RETURNING to_jsonb(%I.*)', tab, list, list, tab, keycol, tab) INTO result USING changes, key;
  END IF;
  IF result IS NOT NULL AND pwcol IS NOT NULL THEN
    result := jsonb_set(result, ARRAY[pwcol], 'null');
  END IF;
  RETURN result;
END
$fn$)SQL",
};

QString sqlType(Param::Type type)
{
    switch (type) {
    case Param::Type::Long:
        return QStringLiteral("INTEGER");
    case Param::Type::Integer:
        return QStringLiteral("SMALLINT");
    case Param::Type::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case Param::Type::Date:
        return QStringLiteral("TIMESTAMP");
    case Param::Type::Text:
        break;
    }
    return QStringLiteral("TEXT");
}

// The function a classroom login calls for one of the program's writes:
// the same statement, after the session's rights are checked.
QString writeFunction(const recording::Write& w)
{
    QStringList args;
    for (Param::Type t : w.types)
        args << sqlType(t);
    // One check of the session: a statement that names the pupil in several
    // places names one pupil.
    QString checks;
    if (w.right == recording::Right::Teacher) {
        checks = QStringLiteral("  PERFORM \"mirthel_require\"(NULL);\n");
    } else {
        const int first = w.students.value(0);
        for (qsizetype i = 1; i < w.students.size(); ++i)
            checks += QStringLiteral("  IF $%1 IS DISTINCT FROM $%2 THEN\n    RAISE EXCEPTION 'A test is recorded "
                                     "for one pupil at a time' USING ERRCODE = '22023';\n  END IF;\n")
                          .arg(first)
                          .arg(w.students.at(i));
        checks += QStringLiteral("  PERFORM \"mirthel_require\"($%1);\n").arg(first);
    }
    const QString body = recording::numbered(w.sql);
    if (w.returns.isEmpty())
        return QStringLiteral("CREATE FUNCTION @C@.%1(%2) RETURNS INTEGER LANGUAGE plpgsql SECURITY DEFINER\n"
                              "SET search_path = @D@, pg_temp AS $fn$\nDECLARE\n  n INTEGER;\nBEGIN\n%3  %4;\n"
                              "  GET DIAGNOSTICS n = ROW_COUNT;\n  RETURN n;\nEND\n$fn$")
            .arg(quotedIdentifier(w.function), args.join(QStringLiteral(", ")), checks, body);
    // A statement whose rows come back is run as a query (a WITH around an
    // UPDATE ... RETURNING); the result's names are its own, not
    // variables of the function.
    const QString query = body.startsWith(QLatin1String("WITH "))
        ? body
        : QStringLiteral("WITH \"Written\" AS (%1) SELECT * FROM \"Written\"").arg(body);
    return QStringLiteral("CREATE FUNCTION @C@.%1(%2) RETURNS TABLE (%3) LANGUAGE plpgsql SECURITY DEFINER\n"
                          "SET search_path = @D@, pg_temp AS $fn$\n#variable_conflict use_column\nBEGIN\n%4"
                          "  RETURN QUERY %5;\nEND\n$fn$")
        .arg(quotedIdentifier(w.function), args.join(QStringLiteral(", ")), w.returns, checks, query);
}

// The views of the classroom schema that stand for the tables.
QStringList tableViews()
{
    const QString own = QString::fromLatin1(kOwnRow);
    QStringList out;
    for (const Table& t : tables()) {
        QStringList columns;
        for (const Column& c : t.columns) {
            const QString name = quotedIdentifier(c.name);
            if (c.name == QLatin1String("Teacher_Password") || c.name == QLatin1String("Student_Password"))
                columns << QStringLiteral("CAST(NULL AS VARCHAR(%1)) AS %2").arg(c.size).arg(name);
            else if (c.name == QLatin1String("Student_DoB"))
                columns << QStringLiteral("CASE WHEN %1 THEN r.%2 END AS %2").arg(own.arg(QStringLiteral("r.\"Student_No\"")), name);
            else
                columns << QStringLiteral("r.") + name;
        }
        QString from = QStringLiteral("@D@.%1 AS r").arg(quotedIdentifier(t.name));
        if (t.name == QLatin1String("mxStudents"))
            from += QStringLiteral(" LEFT JOIN @D@.\"mxSessionNow\" AS s ON true");
        else if (t.name == QLatin1String("mxMathsScores"))
            from += QStringLiteral(" JOIN @D@.\"mxSessionNow\" AS s ON %1").arg(own.arg(QStringLiteral("r.\"Maths_Student_No\"")));
        else if (t.name == QLatin1String("mxLevelsPassed"))
            from += QStringLiteral(" JOIN @D@.\"mxSessionNow\" AS s ON %1").arg(own.arg(QStringLiteral("r.\"Student_No\"")));
        out << QStringLiteral("CREATE VIEW @C@.%1 AS SELECT %2 FROM %3")
                   .arg(quotedIdentifier(t.name), columns.join(QStringLiteral(", ")), from);
    }
    return out;
}

QString filled(QString sql, const QString& dataSchema)
{
    sql.replace(QLatin1String("@D@"), quotedIdentifier(dataSchema));
    sql.replace(QLatin1String("@C@"), quotedIdentifier(QString::fromLatin1(kClassroomSchema)));
    sql.replace(QLatin1String("@FREE@"), QString::number(kFreeFailures));
    // A hash as crypto_pwhash_str writes it, nothing else.
    sql.replace(QLatin1String("@HASHFORM@"),
                QStringLiteral("'^[$]argon2id[$]v=19[$]m=[0-9]+,t=[0-9]+,p=[0-9]+[$][A-Za-z0-9+/]+[$][A-Za-z0-9+/]+$'"));
    sql.replace(QLatin1String("@HOURS@"), QString::number(kSessionHours));
    return sql;
}

} // namespace

void createAuthority(Connection& owner)
{
    const QString dataSchema = currentSchema(owner);
    const auto run = [&](const QString& sql) { owner.execute(filled(sql, dataSchema)); };
    for (const char* sql : kTables)
        run(QString::fromLatin1(sql));
    run(QString::fromLatin1(kSessionNow));
    run(QStringLiteral("CREATE SCHEMA @C@"));
    run(QString::fromUtf8(kRequire));
    for (const char* sql : kFunctions)
        run(QString::fromUtf8(sql));
    for (const recording::Write& w : recording::writes())
        run(writeFunction(w));
    for (const QString& sql : tableViews())
        run(sql);
    // The saved queries, over the classroom schema's views of the tables.
    const QString path =
        owner.query(QStringLiteral("SELECT current_setting('search_path') AS \"P\""))->value(QStringLiteral("P")).toString();
    run(QStringLiteral("SET LOCAL search_path = @C@"));
    for (const View& v : views(Engine::PostgreSQL))
        run(QStringLiteral("CREATE VIEW @C@.%1 AS %2").arg(quotedIdentifier(v.name), v.select));
    owner.query(QStringLiteral("SELECT set_config('search_path', ?, true) AS \"P\""), {Param::text(path)});
    run(QStringLiteral("UPDATE @D@.%1 SET %2 = %3")
            .arg(quotedIdentifier(QString::fromLatin1(SchemaMarker::kTable)),
                 quotedIdentifier(QString::fromLatin1(SchemaMarker::kColumn)))
            .arg(SchemaMarker::kServerAuthorityVersion));
    // Nothing of it is anybody's but the owner's until provisionClassroom
    // grants it.
    run(QStringLiteral("REVOKE ALL ON SCHEMA @C@ FROM PUBLIC"));
    run(QStringLiteral("REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA @C@ FROM PUBLIC"));
    run(QStringLiteral("REVOKE EXECUTE ON FUNCTION @D@.\"mirthel_require\"(INTEGER) FROM PUBLIC"));
}

void dropAuthority(Connection& owner)
{
    const QString data = currentSchema(owner);
    const auto run = [&](const QString& sql) { owner.execute(filled(sql, data)); };
    run(QStringLiteral("DROP SCHEMA IF EXISTS @C@ CASCADE"));
    run(QStringLiteral("DROP FUNCTION IF EXISTS @D@.\"mirthel_require\"(INTEGER)"));
    run(QStringLiteral("DROP VIEW IF EXISTS @D@.\"mxSessionNow\""));
    run(QStringLiteral("DROP TABLE IF EXISTS @D@.\"mxSessions\", @D@.\"mxLoginFailures\""));
}

DbLogins provisionClassroom(Connection& owner, const QString& database)
{
    const RoleLogin classroom = provisionRole(owner, database, classroomRoleName(database), QStringLiteral("classroom"));
    const QString data = currentSchema(owner);
    const QString role = quotedIdentifier(classroom.user);
    const auto run = [&](const QString& sql) { owner.execute(filled(sql, data)); };
    // Whatever an earlier (perhaps killed) run left: only the owner and the
    // classroom may connect, and nobody else may make temporary tables.
    run(QStringLiteral("REVOKE CONNECT, TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(quotedIdentifier(database)));
    run(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(quotedIdentifier(database), role));
    run(QStringLiteral("GRANT USAGE ON SCHEMA @C@ TO %1").arg(role));
    run(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA @C@ TO %1").arg(role));
    run(QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA @C@ TO %1").arg(role));
    // The classroom sees its schema alone: the program's names are its views.
    run(QStringLiteral("ALTER ROLE %1 SET search_path = @C@").arg(role));
    return {classroom, classroom};
}

void retireOldRoles(Connection& owner, const QString& database)
{
    for (const QString& name : {readerRoleName(database), writerRoleName(database)})
        dropOwnRole(owner, database, name);
}

} // namespace db::schema
