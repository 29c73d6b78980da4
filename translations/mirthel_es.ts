<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_GB">
<context>
    <name>AdminOptions</name>
    <message>
        <source>%1 must be a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>%1 debe ser un número entero de %2 a %3, no &quot;%4&quot;</translation>
    </message>
    <message>
        <source>%1 must be a date YYYY-MM-DD, not &quot;%2&quot;</source>
        <translation>%1 debe ser una fecha AAAA-MM-DD, no &quot;%2&quot;</translation>
    </message>
    <message>
        <source>report needs --type (%1)</source>
        <translation>report necesita --type (%1)</translation>
    </message>
    <message>
        <source>unknown report type &quot;%1&quot; (%2)</source>
        <translation>tipo de informe desconocido &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>report needs --pdf FILE</source>
        <translation>report necesita --pdf ARCHIVO</translation>
    </message>
    <message>
        <source>the %1 report takes no %2</source>
        <translation>el informe %1 no admite %2</translation>
    </message>
    <message>
        <source>%1 is for certificates only</source>
        <translation>%1 solo sirve para diplomas (certificates)</translation>
    </message>
    <message>
        <source>--from (%1) is after --to (%2)</source>
        <translation>--from (%1) es posterior a --to (%2)</translation>
    </message>
    <message>
        <source>--to must not be before %1</source>
        <translation>--to no puede ser anterior a %1</translation>
    </message>
    <message>
        <source>give one of --teacher, --year and --all, not more</source>
        <translation>indica solo una de --teacher, --year y --all</translation>
    </message>
    <message>
        <source>%1 needs %2 %3</source>
        <translation>%1 necesita %2 %3</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>RUTA</translation>
    </message>
    <message>
        <source>URI</source>
        <translation>URI</translation>
    </message>
    <message>
        <source>--mode must be School or Home, not &quot;%1&quot;</source>
        <translation>--mode debe ser School o Home, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--teacher needs a teacher number or name</source>
        <translation>--teacher necesita el número o el nombre de un profesor</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no se ha indicado ningún comando</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando desconocido &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 does not take the option &quot;%2&quot;</source>
        <translation>%1 no admite la opción &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 necesita un valor</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 aparece dos veces</translation>
    </message>
    <message>
        <source>%1 needs --db PATH|URI</source>
        <translation>%1 necesita --db RUTA|URI</translation>
    </message>
    <message>
        <source>%1: the port of a postgresql:// address must be a number from 1 to 65535</source>
        <translation>%1: el puerto de una dirección postgresql:// debe ser un número de 1 a 65535</translation>
    </message>
    <message>
        <source>upgrade is for a school&apos;s PostgreSQL scores database (--db postgresql://...); an SQLite scores file needs none</source>
        <translation>upgrade es para la base de datos de puntuaciones PostgreSQL de un colegio (--db postgresql://...); un archivo de puntuaciones SQLite no lo necesita</translation>
    </message>
    <message>
        <source>--settings-dir needs a folder</source>
        <translation>--settings-dir necesita una carpeta</translation>
    </message>
    <message>
        <source>init needs --mode School or --mode Home</source>
        <translation>init necesita --mode School o --mode Home</translation>
    </message>
    <message>
        <source>--seed must be a whole number, not &quot;%1&quot;</source>
        <translation>--seed debe ser un número entero, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--client must be below --clients</source>
        <translation>--client debe ser menor que --clients</translation>
    </message>
    <message>
        <source>Usage:
  mirthel-admin init --db PATH|URI --mode School|Home [--settings-dir DIR] [--force]
  mirthel-admin demo --db PATH|URI [--teachers N] [--students N] [--tests N] [--seed S]
  mirthel-admin simulate --db PATH|URI --clients N --tests M [--settings-dir DIR] [--seed S]
  mirthel-admin report --db PATH|URI --type TYPE [--from YYYY-MM-DD --to YYYY-MM-DD]
                       [--teacher N | --year N | --all] [--level N] [--reprint] --pdf FILE
  mirthel-admin check --db PATH|URI [--settings-dir DIR]
  mirthel-admin import --db PATH|URI --csv FILE [--dry-run] [--skip-refused]
  mirthel-admin export --db PATH|URI --csv FILE [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--teacher T]
  mirthel-admin backup --db PATH --to FILE [--force]
  mirthel-admin copy --from PATH --to URI [--settings-dir DIR] [--mode School|Home]
  mirthel-admin upgrade --db URI [--settings-dir DIR]
  mirthel-admin --help</source>
        <translation>Uso:
  mirthel-admin init --db RUTA|URI --mode School|Home [--settings-dir CARPETA] [--force]
  mirthel-admin demo --db RUTA|URI [--teachers N] [--students N] [--tests N] [--seed S]
  mirthel-admin simulate --db RUTA|URI --clients N --tests M [--settings-dir CARPETA] [--seed S]
  mirthel-admin report --db RUTA|URI --type TIPO [--from AAAA-MM-DD --to AAAA-MM-DD]
                       [--teacher N | --year N | --all] [--level N] [--reprint] --pdf ARCHIVO
  mirthel-admin check --db RUTA|URI [--settings-dir CARPETA]
  mirthel-admin import --db RUTA|URI --csv ARCHIVO [--dry-run] [--skip-refused]
  mirthel-admin export --db RUTA|URI --csv ARCHIVO [--from AAAA-MM-DD] [--to AAAA-MM-DD] [--teacher P]
  mirthel-admin backup --db RUTA --to ARCHIVO [--force]
  mirthel-admin copy --from RUTA --to URI [--settings-dir CARPETA] [--mode School|Home]
  mirthel-admin upgrade --db URI [--settings-dir CARPETA]
  mirthel-admin --help</translation>
    </message>
    <message>
        <source>Sets up Mirthel&apos;s scores database and installation settings.</source>
        <translation>Prepara la base de datos de puntuaciones de Mirthel y los ajustes de la
instalación.</translation>
    </message>
    <message>
        <source>init   Creates an empty scores database: the tables, saved queries, the
       school&apos;s control row, the thoughts, one teacher (&quot;Mrs Sample Teacher&quot;)
       and the sample student (&quot;Sample Student&quot;), both with the sample
       initial password of this build. Then writes dbName, Mode and Version
       to the settings file Mirthel/Quantora.conf: in DIR with
       --settings-dir, else in the first folder of XDG_CONFIG_DIRS (default
       /etc/xdg, which needs root).
         --db PATH       an SQLite file; built under a temporary name and
                         renamed into place when complete.
         --db URI        postgresql://OWNER@HOST[:PORT]/DATABASE, a login
                         that may create databases and roles. The database
                         is created when missing; only its owner and its
                         classroom login may connect. Tables, views, the
                         database&apos;s functions, the login and its grants go
                         in one transaction.
         --mode          School or Home (exactly so). On SQLite a home
                         installation&apos;s file gets the write-ahead log
                         (WAL), a school&apos;s the rollback journal, which
                         computers sharing the file over a network can use.
         --force         replace an existing scores database (otherwise an
                         existing file, or a PostgreSQL database that already
                         holds Mirthel tables, is refused).</source>
        <translation>init   Crea una base de datos de puntuaciones vacía: las tablas, las consultas
       guardadas, la fila de control del colegio, los pensamientos del día, un
       profesor (&quot;Mrs Sample Teacher&quot;) y el alumno de ejemplo (&quot;Sample
       Student&quot;), los dos con la contraseña inicial de ejemplo de esta versión.
       Después escribe dbName, Mode y Version en el archivo de ajustes
       Mirthel/Quantora.conf: en CARPETA con --settings-dir; si no, en la
       primera carpeta de XDG_CONFIG_DIRS (por defecto /etc/xdg, que necesita
       permisos de root).
         --db RUTA       un archivo SQLite; se crea con un nombre temporal y
                         se renombra cuando está completo.
         --db URI        postgresql://PROPIETARIO@SERVIDOR[:PUERTO]/BASE, un
                         usuario que pueda crear bases de datos y roles. La
                         base de datos se crea si no existe; solo pueden
                         conectarse su propietario y su usuario del aula. Las
                         tablas, las vistas, las funciones propias de la base
                         de datos, el usuario y sus permisos van en una sola
                         transacción.
         --mode          School o Home (exactamente así). En SQLite, el
                         archivo de una instalación en casa usa el registro
                         de escritura anticipada (WAL), y el de un colegio,
                         el diario de reversión, que pueden usar los
                         ordenadores que comparten el archivo por la red.
         --force         sustituye una base de datos de puntuaciones que ya
                         existe (si no, se rechaza un archivo que ya existe o
                         una base de datos PostgreSQL que ya tiene tablas de
                         Mirthel).</translation>
    </message>
    <message>
        <source>demo   Fills a scores database with a demo school: N teachers (default 4),
       N students shared among them (default 60), each with N tests
       (default 40) on school days spread over the past six months. Every
       test is taken through the drill engine exactly as the test page
       takes it: a sheet drawn for the student&apos;s levels, answers right with
       the student&apos;s own skill, a time drawn around the sheet&apos;s test time,
       then the marking path (score row, statuses, levels passed, student
       row and personal best), so levels rise and fall by the program&apos;s own
       rules. Each student&apos;s history is written in one transaction. A
       school year start not yet set becomes the first day of those six
       months, so that ranks count every demo test. The
       same --seed (default 1) gives the same school. Every demo teacher
       and student has the password &quot;pass&quot;. --db takes the same PATH or
       owner URI as init.</source>
        <translation>demo   Llena una base de datos de puntuaciones con un colegio de demostración:
       N profesores (4 por defecto), N alumnos repartidos entre ellos (60 por
       defecto), cada uno con N pruebas (40 por defecto) en días de clase de
       los últimos seis meses. Cada prueba se hace con el motor de ejercicios
       igual que en la página de la prueba: una hoja sacada para los niveles
       del alumno, respuestas acertadas según la habilidad del propio alumno,
       un tiempo sacado alrededor del tiempo de la hoja y después la
       corrección (fila de puntuación, estados, niveles superados, fila del
       alumno y récord personal), así que los niveles suben y bajan con las
       reglas del propio programa. La historia de cada alumno se escribe en
       una sola transacción. Si aún no hay fecha de inicio del curso escolar,
       pasa a ser el primer día de esos seis meses, para que los puestos
       cuenten todas las pruebas de demostración. La misma --seed (1 por
       defecto) da el mismo colegio. Todos los profesores y alumnos de
       demostración tienen la contraseña &quot;pass&quot;. --db admite la misma RUTA o
       URI de propietario que init.</translation>
    </message>
    <message>
        <source>simulate
       A load test of the marking path: starts N (--clients, default 4)
       copies of this tool at once, each taking M (--tests, default 40)
       tests through the engine for students of its own (client k takes the
       students whose place in student-number order, counted from 0, leaves
       k when divided by N; run demo first so there are at least N). Prints
       each client&apos;s count, the throughput in tests per second (overall,
       and for the marking alone: the clients connect first and then all
       start together, like a classroom already logged in) and every
       error. Afterwards it checks that all N x M score rows arrived and that
       every score row&apos;s overall score is the sum of its four weighted
       scores. --db takes a PATH, or a URI whose login writes the tables;
       with --settings-dir the writer login kept there is used instead. It
       adds real score rows: use a demo or test database.</source>
        <translation>simulate
       Un ensayo de carga de la corrección: arranca a la vez N (--clients, 4
       por defecto) copias de esta herramienta, y cada una hace M (--tests, 40
       por defecto) pruebas con el motor para sus propios alumnos (el cliente
       k se queda con los alumnos cuyo lugar por orden de número de alumno,
       contando desde 0, da resto k al dividirlo entre N; ejecuta antes demo
       para que haya al menos N). Muestra cuántas pruebas ha hecho cada
       cliente, el rendimiento en pruebas por segundo (en total y solo de la
       corrección: los clientes se conectan primero y después empiezan todos
       a la vez, como una clase que ya ha entrado) y cada error. Al final
       comprueba que han llegado las N x M filas de puntuación y que la
       puntuación total de cada fila es la suma de sus cuatro puntuaciones
       ponderadas. --db admite una RUTA o una URI cuyo usuario pueda escribir
       en las tablas; con --settings-dir se usa el usuario de escritura
       guardado allí. Añade filas de puntuación reales: usa una base de datos
       de demostración o de ensayo.</translation>
    </message>
    <message>
        <source>report Writes one of the teachers&apos; reports as a PDF file, laid out as the
       program prints it. TYPE is one of
         achievement   students by their best overall score in the range
         improved      students by improvement of their score over the range
         difficulties  students whose level fell on an operator in the range
         usage         how many tests each student did in the range
         levels        every student&apos;s current levels
         certificates  achievement certificates, one page each
         --from, --to  the days whose scores count, both included (default:
                       the fortnight up to today); not for levels and
                       certificates.
         --teacher N   the students of teacher number N; --year N the
                       students of year N; --all every student (default).
         --level N     certificates of level N only (default: every level).
         --reprint     certificates already printed, instead of new ones.
       Printing here does not record certificates as printed: the program&apos;s
       report dialog does that when the teacher says so. When nothing fits
       the selection, the tool says so and writes no file (exit status 3).
       --db takes a PATH or a URI whose login may read the tables.</source>
        <translation>report Escribe uno de los informes de los profesores en un archivo PDF, con la
       misma composición con la que lo imprime el programa. TIPO es uno de
         achievement   alumnos por su mejor puntuación total en el periodo
         improved      alumnos por lo que ha mejorado su puntuación en el
                       periodo
         difficulties  alumnos que han bajado de nivel en una operación en el
                       periodo
         usage         cuántas pruebas ha hecho cada alumno en el periodo
         levels        los niveles actuales de cada alumno
         certificates  diplomas de logro, uno por página
         --from, --to  los días cuyas puntuaciones cuentan, los dos incluidos
                       (por defecto: las dos semanas hasta hoy); no sirven
                       para levels ni certificates.
         --teacher N   los alumnos del profesor número N; --year N los
                       alumnos del curso N; --all todos los alumnos (por
                       defecto).
         --level N     solo los diplomas del nivel N (por defecto: todos).
         --reprint     diplomas ya impresos, en lugar de los nuevos.
       Imprimir aquí no marca los diplomas como impresos: eso lo hace la
       ventana de informes del programa cuando el profesor lo indica. Si nada
       encaja con la selección, la herramienta lo dice y no escribe ningún
       archivo (estado de salida 3). --db admite una RUTA o una URI cuyo
       usuario pueda leer las tablas.</translation>
    </message>
    <message>
        <source>check
       Checks a demo or test school after any number of marked tests
       (crashes included): the database intact (on SQLite its integrity and
       foreign-key checks; no score or level passed without its student),
       every score row whole (its scores, shares, overall score and level
       agree), and every student&apos;s stored levels, statuses and personal best
       equal to what their score history gives by the engine&apos;s rules, with a
       levels-passed row for every level passed in it and no other. The
       history is replayed from a new student&apos;s start, so a school whose
       scores were purged or whose levels were set by hand will not pass.
       Every table is read at one moment (one snapshot), so the check may
       run while clients mark tests. Prints what it checked and each
       finding. --db and --settings-dir as for simulate; a school&apos;s server is
       checked with the owner&apos;s login in --db (its classroom login may not
       read every row, and check refuses it).</source>
        <translation>check
       Comprueba un colegio de demostración o de ensayo después de cualquier
       número de pruebas corregidas (también tras un cierre inesperado): que
       la base de datos está intacta (en SQLite, sus comprobaciones de
       integridad y de claves ajenas; ninguna puntuación ni nivel superado
       sin su alumno), que cada fila de puntuación está completa (sus
       puntuaciones, porcentajes, puntuación total y nivel cuadran) y que los
       niveles, estados y récord personal guardados de cada alumno son los
       que da su historia de puntuaciones con las reglas del motor, con una
       fila de nivel superado por cada nivel superado en ella y ninguna más.
       La historia se repite desde el comienzo de un alumno nuevo, así que no
       pasará un colegio cuyas puntuaciones se borraron o cuyos niveles se
       pusieron a mano. Todas las tablas se leen en un mismo momento (una
       sola instantánea), así que la comprobación puede hacerse mientras los
       clientes corrigen pruebas. Muestra lo que ha comprobado y cada
       hallazgo. --db y --settings-dir, como en simulate; el servidor de un
       colegio se comprueba con el usuario del propietario en --db (su
       usuario del aula no puede leer todas las filas, y check lo rechaza).</translation>
    </message>
    <message>
        <source>import Adds the students of a class list. FILE is a CSV file as a
       spreadsheet saves it: UTF-8 (with or without a byte-order mark),
       commas or semicolons, quoted fields with doubled quotes and line
       breaks inside. Its first row names the columns teacher, first name,
       last name, year and password, in any order (other columns are not
       read). The teacher is the teacher&apos;s number, or a name that fits
       exactly one teacher as &quot;Title First Last&quot;, &quot;First Last&quot; or
       &quot;Title Last&quot; (case, full stops, extra spaces and the Unicode form of
       accented letters do not matter). Names are stored as typed, less the
       spaces around them, in composed Unicode form (NFC: a letter and its
       accent sent as two characters, as some systems export them, count
       as the one accented letter); passwords exactly as typed. Each student starts as a new student does: level 1
       and the neutral status on every operator, the password stored as a
       salted Argon2id hash. A row is refused, and reported with its line
       number and reasons, for: an unknown teacher (or one that fits
       several), an empty first name, a name over 30 characters or with a
       line break, a year that is no whole number from 0 to 99, a password
       outside 4 to 10 characters, or a name the teacher already has (in
       the database, or on an earlier row of the file).
       ONE REFUSED ROW STOPS THE IMPORT: nothing is added until every row
       passes (correct the file and run it again). With --skip-refused the
       rows that pass are added all the same. All students go in one
       transaction: all of them or none. --dry-run checks the file against
       the database and lists what would be added; it writes nothing.
       Exit status 1 when any row was refused.</source>
        <translation>import Añade los alumnos de una lista de clase. ARCHIVO es un archivo CSV tal
       como lo guarda una hoja de cálculo: UTF-8 (con o sin marca de orden de
       bytes), comas o puntos y coma, campos entre comillas con las comillas
       dobladas y saltos de línea dentro. Su primera fila nombra las columnas
       teacher, first name, last name, year y password, en cualquier orden
       (las demás columnas no se leen). El profesor es su número, o un nombre
       que encaje con un solo profesor como &quot;Título Nombre Apellido&quot;, &quot;Nombre
       Apellido&quot; o &quot;Título Apellido&quot; (no importan las mayúsculas, los puntos,
       los espacios de más ni la forma Unicode de las letras con tilde). Los
       nombres se guardan tal como se escribieron, sin los espacios de
       alrededor, en forma Unicode compuesta (NFC: una letra y su tilde
       enviadas como dos caracteres, como las exportan algunos sistemas,
       cuentan como la letra con tilde); las contraseñas, exactamente como se
       escribieron. Cada alumno empieza como un alumno nuevo: nivel 1 y el
       estado neutro en cada operación, con la contraseña guardada como hash
       Argon2id con sal. Una fila se rechaza, y se indica con su número de
       línea y los motivos, si tiene: un profesor desconocido (o que encaja
       con varios), el nombre vacío, un nombre o apellido de más de 30
       caracteres o con un salto de línea, un curso que no es un número
       entero de 0 a 99, una contraseña de menos de 4 o de más de 10
       caracteres, o un nombre que el profesor ya tiene (en la base de datos
       o en una fila anterior del archivo).
       UNA FILA RECHAZADA DETIENE LA IMPORTACIÓN: no se añade nada hasta que
       todas las filas son válidas (corrige el archivo y vuelve a
       ejecutarlo). Con --skip-refused se añaden igualmente las filas
       válidas. Todos los alumnos van en una sola transacción: todos o
       ninguno. --dry-run comprueba el archivo con la base de datos y muestra
       lo que se añadiría; no escribe nada.
       Estado de salida 1 si se ha rechazado alguna fila.</translation>
    </message>
    <message>
        <source>export Writes one row per test to FILE for spreadsheets (UTF-8 with a
       byte-order mark, a header row, commas, quoted where needed): test
       number, date, student number, first and last name, year, teacher,
       time, overall score, level and percent, then each operator&apos;s level,
       score and percent. --from and --to (YYYY-MM-DD, both days
       whole) limit the dates; --teacher (a number or name, as in import)
       limits it to that teacher&apos;s students. A name that a spreadsheet
       would take for a formula (beginning with = + - @) is written with a
       leading apostrophe. FILE is replaced whole, or left as it was when
       the export fails.</source>
        <translation>export Escribe en ARCHIVO una fila por prueba para hojas de cálculo (UTF-8
       con marca de orden de bytes, una fila de cabecera, comas y comillas
       donde hagan falta): número de prueba, fecha, número de alumno, nombre
       y apellido, curso, profesor, tiempo, puntuación total, nivel y
       porcentaje, y después el nivel, la puntuación y el porcentaje de cada
       operación. --from y --to (AAAA-MM-DD, los dos días completos) limitan
       las fechas; --teacher (un número o un nombre, como en import) la
       limita a los alumnos de ese profesor. Un nombre que una hoja de
       cálculo tomaría por una fórmula (que empieza por = + - @) se escribe
       con un apóstrofo delante. ARCHIVO se sustituye entero, o se queda como
       estaba si la exportación falla.</translation>
    </message>
    <message>
        <source>backup Copies an SQLite scores database to FILE with SQLite&apos;s online
       backup: a consistent copy even while Mirthel is writing to it on
       other computers. The copy is checked, gets the permissions of the
       original, and appears at FILE only when complete. An existing FILE is
       refused unless --force. (A PostgreSQL database is backed up with
       pg_dump.)</source>
        <translation>backup Copia una base de datos de puntuaciones SQLite en ARCHIVO con la copia
       de seguridad en línea de SQLite: una copia coherente aunque Mirthel
       esté escribiendo en ella desde otros ordenadores. La copia se
       comprueba, recibe los permisos del original y aparece en ARCHIVO solo
       cuando está completa. Si ARCHIVO ya existe, se rechaza salvo con
       --force. (Una base de datos PostgreSQL se copia con pg_dump.)</translation>
    </message>
    <message>
        <source>copy   Moves an SQLite scores database up to PostgreSQL: makes the database
       of URI as init does (a login that may create databases and roles;
       the database must be new or empty, anything in it is refused), copies
       every row with its keys in one transaction (sequences set past the
       copied keys), then writes the settings (dbName = URI without its
       login) and the classroom login like init. The mode is --mode, else the
       one the settings hold now, else School. The SQLite file is only read
       (from one snapshot); nothing is changed when the copy fails.</source>
        <translation>copy   Pasa una base de datos de puntuaciones SQLite a PostgreSQL: crea la
       base de datos de URI como init (un usuario que pueda crear bases de
       datos y roles; la base de datos debe ser nueva o estar vacía, y se
       rechaza cualquier cosa que tenga), copia cada fila con sus claves en
       una sola transacción (con las secuencias por encima de las claves
       copiadas) y después escribe los ajustes (dbName = URI sin su usuario)
       y el usuario del aula como init. El modo es --mode; si no, el que
       tienen ahora los ajustes; si no, School. El archivo SQLite solo se lee
       (desde una sola instantánea); no cambia nada si la copia falla.</translation>
    </message>
    <message>
        <source>upgrade
       Brings a school&apos;s PostgreSQL scores database made by an older
       mirthel-admin init up to this version, which Mirthel needs before
       it opens it. URI is the owner&apos;s login, as for init. In one
       transaction: the database&apos;s own functions and the classroom schema
       are made (see &quot;Database users&quot; below), the classroom login
       &lt;database&gt;_classroom is made, and the two old roles
       (&lt;database&gt;_student and &lt;database&gt;_writer) lose their rights and
       are dropped. Then the settings (dbName, this Version, Mode as the
       settings of DIR hold it, else School) and the new login&apos;s secrets
       file are written in DIR (--settings-dir, else the first folder of
       XDG_CONFIG_DIRS). COPY BOTH FILES TO EVERY CLASSROOM COMPUTER
       (/etc/xdg/Mirthel/Quantora.conf and Quantora-secrets.conf): the old
       logins no longer work. A database already upgraded is left as it is
       (exit status 0); one that holds no Mirthel scores database is
       refused. Nothing is changed when the upgrade fails.</source>
        <translation>upgrade
       Actualiza a esta versión la base de datos de puntuaciones PostgreSQL
       de un colegio creada por un mirthel-admin init anterior; Mirthel lo
       necesita para poder abrirla. URI es el usuario del propietario, como
       en init. En una sola transacción: se crean las funciones propias de la
       base de datos y el esquema del aula (ver &quot;Usuarios de la base de
       datos&quot; más abajo), se crea el usuario del aula &lt;database&gt;_classroom, y
       los dos roles antiguos (&lt;database&gt;_student y &lt;database&gt;_writer)
       pierden sus permisos y se eliminan. Después se escriben en CARPETA
       (--settings-dir; si no, la primera carpeta de XDG_CONFIG_DIRS) los
       ajustes (dbName, esta Version y el Mode que tengan los ajustes de
       CARPETA o, si no, School) y el archivo de secretos del nuevo usuario.
       COPIA LOS DOS ARCHIVOS EN TODOS LOS ORDENADORES DEL AULA
       (/etc/xdg/Mirthel/Quantora.conf y Quantora-secrets.conf): los usuarios
       antiguos ya no funcionan. Una base de datos ya actualizada se deja
       como está (estado de salida 0); se rechaza una que no tenga ninguna
       base de datos de puntuaciones de Mirthel. No cambia nada si la
       actualización falla.</translation>
    </message>
    <message>
        <source>Files. No command writes over the scores database, its journals
(-journal, -wal, -shm), or the settings and logins files, however FILE
is written (relative, with ./, through a symbolic link): it refuses and
changes nothing. A full disk is reported as such, with the file.
Hidden build files that a killed backup or init left beside FILE
(.NAME.XXXXXX) are removed by the next run for that FILE.</source>
        <translation>Archivos. Ningún comando escribe encima de la base de datos de puntuaciones,
sus diarios (-journal, -wal, -shm) ni los archivos de ajustes y de usuarios,
se escriba como se escriba ARCHIVO (relativo, con ./, por un enlace
simbólico): lo rechaza y no cambia nada. Un disco lleno se indica como tal,
con el archivo. Los archivos ocultos a medio crear que dejó junto a ARCHIVO
un backup o un init interrumpido (.NOMBRE.XXXXXX) se borran en la siguiente
ejecución para ese ARCHIVO.</translation>
    </message>
    <message>
        <source>Progress. demo, simulate, import, export, backup and copy show their
progress on stderr while it is a terminal, and nothing otherwise.</source>
        <translation>Progreso. demo, simulate, import, export, backup y copy muestran su
progreso en stderr mientras es un terminal, y nada en otro caso.</translation>
    </message>
    <message>
        <source>Passwords (PostgreSQL). The tool finds the password of a --db login (and
of copy&apos;s --to) in PGPASSWORD or ~/.pgpass, or asks for it on the terminal.
A password written into the URI works too, with a warning: every user of
the computer can read a running command&apos;s arguments (ps).</source>
        <translation>Contraseñas (PostgreSQL). La herramienta busca la contraseña de un usuario
de --db (y del --to de copy) en PGPASSWORD o ~/.pgpass, o la pide en el
terminal. Una contraseña escrita en la URI también funciona, con un aviso:
cualquier usuario del ordenador puede leer los argumentos de un comando en
marcha (ps).</translation>
    </message>
    <message>
        <source>Database users (PostgreSQL). init creates one login for the database,
  &lt;database&gt;_classroom  the classroom computers&apos; login, for the program&apos;s
                        read, report and update connections alike.
It has no right on any table: it sees only the schema mirthel_classroom,
whose views show what the program reads (never a password column), and it
changes the data only by calling the database&apos;s own functions, which check
the password of the person logged in and what that person may change.
The two roles an older init made (&lt;database&gt;_student and &lt;database&gt;_writer)
are gone: upgrade removes them.
init changes no role it did not make for this database: when the server
already has a role of that name, it stops and says so.
The login&apos;s password is random; it is handed to the server only as a
SCRAM-SHA-256 verifier and kept in Mirthel/Quantora-secrets.conf beside
the settings, created with mode 0600 (readable by its owner only). dbName
itself holds no login. When several accounts run Mirthel, give the file to
a group they share (chgrp GROUP FILE; chmod 640 FILE), or delete it and give
each account a ~/.pgpass line for the login instead. SQLite databases have
no users: the read-only connections open the file read-only.</source>
        <translation>Usuarios de la base de datos (PostgreSQL). init crea un usuario para la
base de datos:
  &lt;database&gt;_classroom  el usuario de los ordenadores del aula, para las
                        conexiones de lectura, de informes y de
                        actualización del programa por igual.
No tiene ningún permiso sobre las tablas: solo ve el esquema
mirthel_classroom, cuyas vistas muestran lo que lee el programa (nunca una
columna de contraseña), y solo cambia los datos llamando a las funciones
propias de la base de datos, que comprueban la contraseña de la persona que
ha entrado y lo que esa persona puede cambiar.
Los dos roles que creaba un init antiguo (&lt;database&gt;_student y
&lt;database&gt;_writer) ya no existen: upgrade los elimina.
init no cambia ningún rol que no haya creado para esta base de datos: si el
servidor ya tiene un rol con ese nombre, se detiene y lo dice.
La contraseña del usuario es aleatoria; el servidor solo la recibe como
verificador SCRAM-SHA-256 y se guarda en Mirthel/Quantora-secrets.conf junto
a los ajustes, creado con el modo 0600 (solo puede leerlo su dueño). dbName
no contiene ningún usuario. Si varias cuentas usan Mirthel, da el archivo a
un grupo que compartan (chgrp GRUPO ARCHIVO; chmod 640 ARCHIVO), o bórralo y
da a cada cuenta una línea de ~/.pgpass para el usuario. Las bases de datos
SQLite no tienen usuarios: las conexiones de solo lectura abren el archivo
en modo de solo lectura.</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 the work failed (init, import, export, backup,
copy and upgrade leave nothing half-written; demo keeps the students finished before
the failure; simulate: any client reported an error, or a row is missing
or wrong; check: a finding; import: a row was refused), 2 bad arguments,
3 the report found nothing to print.
Messages go to stderr.</source>
        <translation>Estado de salida: 0 hecho, 1 el trabajo ha fallado (init, import, export,
backup, copy y upgrade no dejan nada a medias; demo conserva los alumnos
terminados antes del fallo; simulate: algún cliente ha informado de un error,
o falta una fila o está mal; check: un hallazgo; import: se ha rechazado una
fila), 2 argumentos incorrectos, 3 el informe no ha encontrado nada que
imprimir.
Los mensajes van a stderr.</translation>
    </message>
</context>
<context>
    <name>AdminPage</name>
    <message>
        <source>&amp;Teachers</source>
        <translation>&amp;Profesores</translation>
    </message>
    <message>
        <source>maintain teacher data</source>
        <translation>datos de los profesores</translation>
    </message>
    <message>
        <source>&amp;Students</source>
        <translation>&amp;Alumnos</translation>
    </message>
    <message>
        <source>maintain student data</source>
        <translation>datos de los alumnos</translation>
    </message>
    <message>
        <source>maintain school settings</source>
        <translation>ajustes del colegio</translation>
    </message>
    <message>
        <source>&amp;Purge Scores</source>
        <translation>&amp;Borrar puntos</translation>
    </message>
    <message>
        <source>delete old scores</source>
        <translation>borrar puntuaciones antiguas</translation>
    </message>
    <message>
        <source>Up a &amp;Year</source>
        <translation>&amp;Subir de curso</translation>
    </message>
    <message>
        <source>put all students up a year</source>
        <translation>subir de curso a todos los alumnos</translation>
    </message>
    <message>
        <source>Administration Functions</source>
        <translation>Funciones de administración</translation>
    </message>
    <message>
        <source>Data Edits</source>
        <translation>Editar datos</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Informes</translation>
    </message>
    <message>
        <source>Processes</source>
        <translation>Procesos</translation>
    </message>
    <message>
        <source>Ad&amp;min Password</source>
        <translation>C&amp;ontraseña admin</translation>
    </message>
    <message>
        <source>maintain Administrator password</source>
        <translation>cambiar la contraseña del administrador</translation>
    </message>
    <message>
        <source>Commence New Year</source>
        <translation>Empezar nuevo curso</translation>
    </message>
    <message>
        <source>There is no function to undo this procedure. Do you really want to put all students up a year - final question, update will be done as soon as you press Yes?</source>
        <translation>Esto no se puede deshacer. ¿Seguro que quieres subir de curso a todos los alumnos? Es la última pregunta: el cambio se hará en cuanto pulses Sí.</translation>
    </message>
    <message>
        <source>Confirm New Year</source>
        <translation>Confirmar nuevo curso</translation>
    </message>
    <message>
        <source>Student Year Update</source>
        <translation>Cambio de curso</translation>
    </message>
    <message>
        <source>%1 student records were updated</source>
        <translation>Se han actualizado %1 fichas de alumnos</translation>
    </message>
    <message>
        <source>This function will put all students up to the next year level. You can then make manual changes for exceptions if needed. </source>
        <translation>Esta función sube a todos los alumnos al curso siguiente. Después puedes cambiar a mano los casos especiales que haga falta. </translation>
    </message>
    <message>
        <source>Do you want to put all students up a year?</source>
        <translation>¿Quieres subir de curso a todos los alumnos?</translation>
    </message>
</context>
<context>
    <name>AdminTool</name>
    <message>
        <source>%1 (see mirthel-admin --help)</source>
        <translation>%1 (consulta mirthel-admin --help)</translation>
    </message>
</context>
<context>
    <name>BackupCommands</name>
    <message>
        <source>Copying pages</source>
        <translation>Copiando páginas</translation>
    </message>
    <message>
        <source>Backed up %1 to %2 (%3 KiB)</source>
        <translation>Se ha hecho la copia de seguridad de %1 en %2 (%3 KiB)</translation>
    </message>
    <message>
        <source>copy reads an SQLite scores file (--from PATH); move a PostgreSQL database with pg_dump and pg_restore</source>
        <translation>copy lee un archivo de puntuaciones SQLite (--from RUTA); una base de datos PostgreSQL se pasa con pg_dump y pg_restore</translation>
    </message>
    <message>
        <source>The settings would be written over the scores file %1: use another --settings-dir</source>
        <translation>Los ajustes se escribirían encima del archivo de puntuaciones %1: usa otra --settings-dir</translation>
    </message>
    <message>
        <source>Copying rows</source>
        <translation>Copiando filas</translation>
    </message>
    <message>
        <source>Copied %1 to %2:</source>
        <translation>Se ha copiado %1 en %2:</translation>
    </message>
    <message>
        <source>%1: %2 rows</source>
        <translation>%1: %2 filas</translation>
    </message>
</context>
<context>
    <name>BestFrame</name>
    <message>
        <source>Your Best:</source>
        <translation>Tu récord:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
</context>
<context>
    <name>BusyPatience</name>
    <message>
        <source>The scores database is busy: for %1 seconds another computer has held the whole scores file locked, and it has not let go of it yet. Please try again in a moment; if the file stays busy, see whether Mirthel has stopped responding on another computer.</source>
        <translation>La base de datos de puntuaciones está ocupada: desde hace %1 segundos otro ordenador tiene bloqueado todo el archivo de puntuaciones y aún no lo ha soltado. Vuelve a intentarlo dentro de un momento; si el archivo sigue ocupado, mira si Mirthel se ha quedado colgado en otro ordenador.</translation>
    </message>
    <message>
        <source>The scores database is busy: for %1 seconds another computer has held the same records, and it has not let go of them yet. Please try again in a moment.</source>
        <translation>La base de datos de puntuaciones está ocupada: desde hace %1 segundos otro ordenador tiene bloqueados los mismos registros y aún no los ha soltado. Vuelve a intentarlo dentro de un momento.</translation>
    </message>
</context>
<context>
    <name>CheckCommand</name>
    <message>
        <source>integrity check: %1</source>
        <translation>comprobación de integridad: %1</translation>
    </message>
    <message>
        <source>foreign key check: %1 rows refer to rows that are not there</source>
        <translation>comprobación de claves ajenas: %1 filas remiten a filas que no existen</translation>
    </message>
    <message>
        <source>%1 score rows belong to no student</source>
        <translation>%1 filas de puntuación no son de ningún alumno</translation>
    </message>
    <message>
        <source>%1 levels-passed rows belong to no student</source>
        <translation>%1 filas de niveles superados no son de ningún alumno</translation>
    </message>
    <message>
        <source>score row %1: Maths_%2 is empty</source>
        <translation>fila de puntuación %1: Maths_%2 está vacío</translation>
    </message>
    <message>
        <source>score row %1: the %2 level, score and share do not agree</source>
        <translation>fila de puntuación %1: el nivel, la puntuación y el porcentaje de %2 no cuadran</translation>
    </message>
    <message>
        <source>score row %1: %2 level %3 where the history before it gives %4</source>
        <translation>fila de puntuación %1: nivel %3 en %2, pero la historia anterior da %4</translation>
    </message>
    <message>
        <source>score row %1: the overall score, level or share does not agree with the operators&apos;</source>
        <translation>fila de puntuación %1: la puntuación, el nivel o el porcentaje total no cuadran con los de las operaciones</translation>
    </message>
    <message>
        <source>student %1 (%2 tests)</source>
        <translation>alumno %1 (%2 pruebas)</translation>
    </message>
    <message>
        <source>%1: %2 level %3 status %4 stored, the history gives level %5 status %6</source>
        <translation>%1: guardado en %2 el nivel %3 y el estado %4, la historia da el nivel %5 y el estado %6</translation>
    </message>
    <message>
        <source>%1: best %2 in %3 s stored, the history gives %4 in %5 s</source>
        <translation>%1: guardado el récord %2 en %3 s, la historia da %4 en %5 s</translation>
    </message>
    <message>
        <source>%1: no levels-passed row for level %2 of operator %3, passed in the history</source>
        <translation>%1: falta la fila de nivel superado del nivel %2 de la operación %3, superado en la historia</translation>
    </message>
    <message>
        <source>%1: a levels-passed row for level %2 of operator %3, never passed in the history</source>
        <translation>%1: hay una fila de nivel superado del nivel %2 de la operación %3, que nunca se superó en la historia</translation>
    </message>
    <message>
        <source>check reads every row of the school, which the classroom login of the settings folder may not: give --db the owner&apos;s login (on the computer where init ran) and leave out --settings-dir</source>
        <translation>check lee todas las filas del colegio, y el usuario del aula de la carpeta de ajustes no puede: da a --db el usuario del propietario (en el ordenador donde se ejecutó init) y quita --settings-dir</translation>
    </message>
    <message>
        <source>consistent</source>
        <translation>todo cuadra</translation>
    </message>
    <message>
        <source>%1 findings</source>
        <translation>%1 hallazgos</translation>
    </message>
    <message>
        <source>Checked %1 students, %2 score rows, %3 levels passed: %4</source>
        <translation>Se han comprobado %1 alumnos, %2 filas de puntuación y %3 niveles superados: %4</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... y %1 más</translation>
    </message>
</context>
<context>
    <name>ClassList</name>
    <message>
        <source>Cannot read the class list %1: %2</source>
        <translation>No se puede leer la lista de clase %1: %2</translation>
    </message>
    <message>
        <source>%1 is a spreadsheet workbook, not a CSV file: save it as &quot;CSV UTF-8&quot; in the spreadsheet program first</source>
        <translation>%1 es un libro de hoja de cálculo, no un archivo CSV: guárdalo antes como &quot;CSV UTF-8&quot; en el programa de hojas de cálculo</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, línea %2: %3</translation>
    </message>
    <message>
        <source>%1 is empty: a class list needs a header row (%2) and a row per student</source>
        <translation>%1 está vacío: una lista de clase necesita una fila de cabecera (%2) y una fila por alumno</translation>
    </message>
    <message>
        <source>%1, line %2: the header names the column &quot;%3&quot; twice</source>
        <translation>%1, línea %2: la cabecera nombra dos veces la columna &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1, line %2: the first row must be a header naming the columns %3 (it lacks %4)</source>
        <translation>%1, línea %2: la primera fila debe ser una cabecera con las columnas %3 (le falta %4)</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>%1 is not a Mirthel scores database: %2</source>
        <translation>%1 no es una base de datos de puntuaciones de Mirthel: %2</translation>
    </message>
    <message>
        <source>The database file %1 cannot be opened: %2</source>
        <translation>No se puede abrir el archivo de base de datos %1: %2</translation>
    </message>
    <message>
        <source>The file %1 is not a database</source>
        <translation>El archivo %1 no es una base de datos</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: %2</source>
        <translation>No se puede leer el archivo de base de datos %1: %2</translation>
    </message>
    <message>
        <source>The database address %1 has no valid port</source>
        <translation>La dirección de la base de datos %1 no tiene un puerto válido</translation>
    </message>
    <message>
        <source>The PostgreSQL driver (QPSQL) is not installed</source>
        <translation>El controlador de PostgreSQL (QPSQL) no está instalado</translation>
    </message>
    <message>
        <source>it has no schema marker</source>
        <translation>no tiene marca de esquema</translation>
    </message>
    <message>
        <source>its schema marker holds no version</source>
        <translation>su marca de esquema no indica ninguna versión</translation>
    </message>
    <message>
        <source>it was made by a newer version of Mirthel (schema %1, this version reads up to %2)</source>
        <translation>se creó con una versión más nueva de Mirthel (esquema %1; esta versión lee hasta el %2)</translation>
    </message>
    <message>
        <source>The school&apos;s scores database %1 was set up by an older Mirthel, whose classroom logins may change any row, and must be upgraded before it is used. On the computer where it was set up, run:<byte value="xd"/>
mirthel-admin upgrade --db postgresql://OWNER@%2:%3/%4<byte value="xd"/>
then copy the settings files it prints to every classroom computer.</source>
        <translation>La base de datos de puntuaciones del colegio %1 se preparó con un Mirthel antiguo, cuyos accesos de clase pueden cambiar cualquier fila, y hay que actualizarla antes de usarla. En el ordenador donde se preparó, ejecuta:<byte value="xd"/>
mirthel-admin upgrade --db postgresql://OWNER@%2:%3/%4<byte value="xd"/>
y después copia los archivos de ajustes que indique en todos los ordenadores de clase.</translation>
    </message>
    <message>
        <source>The scores file %1 is in write-ahead-log (WAL) mode, which does not work over a network share, and it cannot be switched back to the rollback journal while another computer has it open. Close Mirthel on every computer that uses this file, then start it here again. Computers that share one scores file should all be set up as a school installation.</source>
        <translation>El archivo de puntuaciones %1 está en modo WAL (registro de escritura anticipada), que no funciona en una carpeta compartida de red, y no se puede volver al diario normal mientras otro ordenador lo tenga abierto. Cierra Mirthel en todos los ordenadores que usan este archivo y vuelve a abrirlo aquí. Los ordenadores que comparten un archivo de puntuaciones deben tener una instalación de colegio.</translation>
    </message>
</context>
<context>
    <name>CounterFrame</name>
    <message>
        <source>Timer</source>
        <translation>Cronómetro</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Tiempo: %1</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Puntuación: %1</translation>
    </message>
</context>
<context>
    <name>CsvReader</name>
    <message>
        <source>the text is not UTF-8 (save the file as &quot;CSV UTF-8&quot;)</source>
        <translation>el texto no está en UTF-8 (guarda el archivo como &quot;CSV UTF-8&quot;)</translation>
    </message>
    <message>
        <source>the file is not text (it holds a NUL character)</source>
        <translation>el archivo no es de texto (contiene un carácter NUL)</translation>
    </message>
    <message>
        <source>a quoted field that begins on line %1 is never closed</source>
        <translation>un campo entre comillas que empieza en la línea %1 no se cierra nunca</translation>
    </message>
</context>
<context>
    <name>DatabaseCopy</name>
    <message>
        <source>The database %1 is not empty (it holds %2 tables or views): copy fills only a new or empty database. Name a new database in the address (it is created).</source>
        <translation>La base de datos %1 no está vacía (tiene %2 tablas o vistas): copy solo llena una base de datos nueva o vacía. Indica una base de datos nueva en la dirección (se creará).</translation>
    </message>
    <message>
        <source>%1 row %2, column %3</source>
        <translation>%1, fila %2, columna %3</translation>
    </message>
    <message>
        <source>%1: the text &quot;%2&quot; is longer than the %3 characters the column takes</source>
        <translation>%1: el texto &quot;%2&quot; es más largo que los %3 caracteres que admite la columna</translation>
    </message>
    <message>
        <source>copy fills a PostgreSQL database (a postgresql:// address); to copy an SQLite file use backup</source>
        <translation>copy llena una base de datos PostgreSQL (una dirección postgresql://); para copiar un archivo SQLite usa backup</translation>
    </message>
    <message>
        <source>The address %1 names no database</source>
        <translation>La dirección %1 no indica ninguna base de datos</translation>
    </message>
</context>
<context>
    <name>DbLogin</name>
    <message>
        <source>warning: the password in --db can be read by every user of this computer while the command runs; leave it out and put it in PGPASSWORD or ~/.pgpass, or type it when asked</source>
        <translation>aviso: cualquier usuario de este ordenador puede leer la contraseña de --db mientras se ejecuta el comando; quítala y ponla en PGPASSWORD o ~/.pgpass, o escríbela cuando se te pida</translation>
    </message>
    <message>
        <source>Password for %1: </source>
        <translation>Contraseña de %1: </translation>
    </message>
    <message>
        <source>The database server %1 wants a password: put it in PGPASSWORD or ~/.pgpass, or run mirthel-admin on a terminal to type it</source>
        <translation>El servidor de bases de datos %1 pide una contraseña: ponla en PGPASSWORD o ~/.pgpass, o ejecuta mirthel-admin en un terminal para escribirla</translation>
    </message>
</context>
<context>
    <name>DbLogins</name>
    <message>
        <source>Database logins may hold only letters, digits and underscores</source>
        <translation>Los usuarios de la base de datos solo pueden tener letras, números y guiones bajos</translation>
    </message>
    <message>
        <source>Cannot create the folder of %1</source>
        <translation>No se puede crear la carpeta de %1</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>No se puede crear %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>DemoSchool</name>
    <message>
        <source>Protecting passwords</source>
        <translation>Protegiendo contraseñas</translation>
    </message>
    <message>
        <source>Demo students</source>
        <translation>Alumnos de demostración</translation>
    </message>
    <message>
        <source>%1 %2 %3 (year %4)</source>
        <translation>%1 %2 %3 (curso %4)</translation>
    </message>
    <message>
        <source>Demo school: %1 teachers, %2 students, %3 tests, %4 levels passed (%5 s)</source>
        <translation>Colegio de demostración: %1 profesores, %2 alumnos, %3 pruebas, %4 niveles superados (%5 s)</translation>
    </message>
    <message>
        <source>Teachers:</source>
        <translation>Profesores:</translation>
    </message>
    <message>
        <source>Every demo teacher and student has the password &quot;%1&quot;</source>
        <translation>Todos los profesores y alumnos de demostración tienen la contraseña &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>EngineSession</name>
    <message>
        <source>the engine could not start</source>
        <translation>el motor no ha podido arrancar</translation>
    </message>
    <message>
        <source>Student %1 does not log in with the demo password &quot;%2&quot; (nor with init&apos;s sample password): the classroom login writes only for a student logged in (use a demo school)</source>
        <translation>El alumno %1 no entra con la contraseña de demostración &quot;%2&quot; (ni con la contraseña de ejemplo de init): el usuario del aula solo escribe para un alumno que ha entrado (usa un colegio de demostración)</translation>
    </message>
    <message>
        <source>Teacher %1 does not log in with the demo password &quot;%2&quot; (nor with init&apos;s sample password), and the classroom login shows a school&apos;s scores only to a teacher logged in: give --db the owner&apos;s login instead</source>
        <translation>El profesor %1 no entra con la contraseña de demostración &quot;%2&quot; (ni con la contraseña de ejemplo de init), y el usuario del aula solo muestra las puntuaciones de un colegio a un profesor que ha entrado: da a --db el usuario del propietario</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>--teacher: %1</source>
        <translation>--teacher: %1</translation>
    </message>
    <message>
        <source>Exporting scores</source>
        <translation>Exportando puntuaciones</translation>
    </message>
    <message>
        <source>Exported %1 scores to %2</source>
        <translation>Se han exportado %1 puntuaciones a %2</translation>
    </message>
    <message>
        <source>Exported %1 scores of %2&apos;s students to %3</source>
        <translation>Se han exportado %1 puntuaciones de los alumnos de %2 a %3</translation>
    </message>
</context>
<context>
    <name>ImportCommand</name>
    <message>
        <source>the first name holds a line break or another control character</source>
        <translation>el nombre tiene un salto de línea u otro carácter de control</translation>
    </message>
    <message>
        <source>the last name holds a line break or another control character</source>
        <translation>el apellido tiene un salto de línea u otro carácter de control</translation>
    </message>
    <message>
        <source>the first name is longer than %1 characters</source>
        <translation>el nombre tiene más de %1 caracteres</translation>
    </message>
    <message>
        <source>the last name is longer than %1 characters</source>
        <translation>el apellido tiene más de %1 caracteres</translation>
    </message>
    <message>
        <source>empty first name</source>
        <translation>nombre vacío</translation>
    </message>
    <message>
        <source>the year &quot;%1&quot; is not a whole number from 0 to %2</source>
        <translation>el curso &quot;%1&quot; no es un número entero de 0 a %2</translation>
    </message>
    <message>
        <source>the password must be %1 to %2 characters long (it has %3)</source>
        <translation>la contraseña debe tener de %1 a %2 caracteres (tiene %3)</translation>
    </message>
    <message>
        <source>%1 is already a student of %2</source>
        <translation>%1 ya es alumno de %2</translation>
    </message>
    <message>
        <source>%1 of %2 is already on line %3</source>
        <translation>%1 de %2 ya está en la línea %3</translation>
    </message>
    <message>
        <source>%1 (year %2) for %3</source>
        <translation>%1 (curso %2) para %3</translation>
    </message>
    <message>
        <source>The column %1 is not read.</source>
        <translation>La columna %1 no se lee.</translation>
    </message>
    <message>
        <source>%1 columns are not read: %2 and %3 more.</source>
        <translation>%1 columnas no se leen: %2 y %3 más.</translation>
    </message>
    <message>
        <source>%1 columns are not read: %2.</source>
        <translation>%1 columnas no se leen: %2.</translation>
    </message>
    <message>
        <source>line %1 refused: %2</source>
        <translation>línea %1 rechazada: %2</translation>
    </message>
    <message>
        <source>line %1: would add %2</source>
        <translation>línea %1: se añadiría %2</translation>
    </message>
    <message>
        <source>Dry run: %1 rows refused, so nothing would be added (with --skip-refused, %2 of %3 rows would be). Nothing was written.</source>
        <translation>Ensayo: %1 filas rechazadas, así que no se añadiría nada (con --skip-refused se añadirían %2 de %3 filas). No se ha escrito nada.</translation>
    </message>
    <message>
        <source>Dry run: %1 of %2 rows would be added. Nothing was written.</source>
        <translation>Ensayo: se añadirían %1 de %2 filas. No se ha escrito nada.</translation>
    </message>
    <message>
        <source>Nothing was added: %1 of %2 rows were refused. Correct them and run the import again (or add the others with --skip-refused).</source>
        <translation>No se ha añadido nada: se han rechazado %1 de %2 filas. Corrígelas y vuelve a importar (o añade las demás con --skip-refused).</translation>
    </message>
    <message>
        <source>Protecting passwords</source>
        <translation>Protegiendo contraseñas</translation>
    </message>
    <message>
        <source>The students changed in the database while the class list was read; nothing was added. Run the import again.</source>
        <translation>Los alumnos de la base de datos cambiaron mientras se leía la lista de clase; no se ha añadido nada. Vuelve a importar.</translation>
    </message>
    <message>
        <source>line %1: added %2</source>
        <translation>línea %1: se ha añadido %2</translation>
    </message>
    <message>
        <source>Added %1 of %2 rows to %3.</source>
        <translation>Se han añadido %1 de %2 filas a %3.</translation>
    </message>
</context>
<context>
    <name>InitCommand</name>
    <message>
        <source>Cannot write the settings in %1 (use --settings-dir, or run as a user who may write there)</source>
        <translation>No se pueden escribir los ajustes en %1 (usa --settings-dir o ejecuta como un usuario que pueda escribir ahí)</translation>
    </message>
    <message>
        <source>No settings folder: set XDG_CONFIG_DIRS or use --settings-dir</source>
        <translation>No hay carpeta de ajustes: define XDG_CONFIG_DIRS o usa --settings-dir</translation>
    </message>
    <message>
        <source>Classroom login %1 (no rights on the tables: it calls the database&apos;s own functions); its password is in %2 (mode 0600)</source>
        <translation>Usuario del aula %1 (sin permisos sobre las tablas: llama a las funciones propias de la base de datos); su contraseña está en %2 (modo 0600)</translation>
    </message>
    <message>
        <source>Database logins %1 (read) and %2 (write); their passwords are in %3 (mode 0600)</source>
        <translation>Usuarios de la base de datos %1 (lectura) y %2 (escritura); sus contraseñas están en %3 (modo 0600)</translation>
    </message>
    <message>
        <source>The database was created, but the settings could not be written: %1</source>
        <translation>Se ha creado la base de datos, pero no se han podido escribir los ajustes: %1</translation>
    </message>
    <message>
        <source>Settings (%1 mode) written to %2</source>
        <translation>Ajustes (modo %1) escritos en %2</translation>
    </message>
    <message>
        <source>Created the scores database %1</source>
        <translation>Se ha creado la base de datos de puntuaciones %1</translation>
    </message>
    <message>
        <source>The sample teacher and the sample student have the password &quot;%1&quot;</source>
        <translation>El profesor de ejemplo y el alumno de ejemplo tienen la contraseña &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>LevelFrame</name>
    <message>
        <source>Multiplication Level</source>
        <translation>Nivel de multiplicación</translation>
    </message>
    <message>
        <source>Addition Level</source>
        <translation>Nivel de suma</translation>
    </message>
    <message>
        <source>Subtraction Level</source>
        <translation>Nivel de resta</translation>
    </message>
    <message>
        <source>Division Level</source>
        <translation>Nivel de división</translation>
    </message>
</context>
<context>
    <name>LoginPanel</name>
    <message>
        <source>1. Click Your Teacher</source>
        <translation>1. Elige tu profesor</translation>
    </message>
    <message>
        <source>2. Click Your Name</source>
        <translation>2. Elige tu nombre</translation>
    </message>
    <message>
        <source>Find your name and click on it</source>
        <translation>Busca tu nombre y pulsa en él</translation>
    </message>
    <message>
        <source>3. Your Password</source>
        <translation>3. Tu contraseña</translation>
    </message>
    <message>
        <source>Type your password</source>
        <translation>Escribe tu contraseña</translation>
    </message>
    <message>
        <source>Access Mode</source>
        <translation>Modo de acceso</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Prueba</translation>
    </message>
    <message>
        <source>&amp;Admin</source>
        <translation>&amp;Administrar</translation>
    </message>
    <message>
        <source>Click to &amp;Login</source>
        <translation>Pulsa para &amp;entrar</translation>
    </message>
    <message>
        <source>Click here to login</source>
        <translation>Pulsa aquí para entrar</translation>
    </message>
    <message>
        <source>Show previous message</source>
        <translation>Ver el mensaje anterior</translation>
    </message>
    <message>
        <source>Show next message</source>
        <translation>Ver el mensaje siguiente</translation>
    </message>
    <message>
        <source>Thought</source>
        <translation>Pensamiento</translation>
    </message>
    <message>
        <source>Click on your teacher&apos;s name</source>
        <translation>Pulsa en el nombre de tu profesor</translation>
    </message>
    <message>
        <source>1. Click On Your Name</source>
        <translation>1. Elige tu nombre</translation>
    </message>
    <message>
        <source>2. Your Password</source>
        <translation>2. Tu contraseña</translation>
    </message>
    <message>
        <source>1. Choose Teacher</source>
        <translation>1. Elige profesor</translation>
    </message>
    <message>
        <source>Click on your name</source>
        <translation>Pulsa en tu nombre</translation>
    </message>
    <message>
        <source>1. Admin Password</source>
        <translation>1. Contraseña admin.</translation>
    </message>
    <message>
        <source>That password was wrong too many times. Please wait a minute, then try again, or ask your teacher for help.</source>
        <translation>Has escrito mal la contraseña demasiadas veces. Espera un minuto y vuelve a intentarlo, o pide ayuda a tu profesor.</translation>
    </message>
    <message>
        <source>That password was wrong too many times. Please wait %1 minutes, then try again, or ask your teacher for help.</source>
        <translation>Has escrito mal la contraseña demasiadas veces. Espera %1 minutos y vuelve a intentarlo, o pide ayuda a tu profesor.</translation>
    </message>
    <message>
        <source>That password is wrong</source>
        <translation>Esa contraseña no es correcta</translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation>Contraseña incorrecta</translation>
    </message>
</context>
<context>
    <name>MainToolbar</name>
    <message>
        <source>Login</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Test sheet</source>
        <translation>Hoja de la prueba</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Puntuaciones</translation>
    </message>
    <message>
        <source>Progress graph</source>
        <translation>Gráfica de progreso</translation>
    </message>
    <message>
        <source>Administration</source>
        <translation>Administración</translation>
    </message>
    <message>
        <source>Logged in user</source>
        <translation>Usuario que ha entrado</translation>
    </message>
    <message>
        <source>Student</source>
        <translation>Alumno</translation>
    </message>
    <message>
        <source>Previous student</source>
        <translation>Alumno anterior</translation>
    </message>
    <message>
        <source>Next student</source>
        <translation>Alumno siguiente</translation>
    </message>
</context>
<context>
    <name>Marking</name>
    <message>
        <source>Quick Finish<byte value="xd"/>
<byte value="xd"/>
No Score Recorded</source>
        <translation>¡Has terminado demasiado rápido!<byte value="xd"/>
<byte value="xd"/>
No se guarda la puntuación</translation>
    </message>
    <message>
        <source>Marking...</source>
        <translation>Corrigiendo...</translation>
    </message>
    <message>
        <source>Adding Your Score to the Database</source>
        <translation>Guardando tu puntuación en la base de datos</translation>
    </message>
    <message>
        <source>Your Mirthel</source>
        <translation>Tu Mirthel</translation>
    </message>
    <message>
        <source>Down a Level</source>
        <translation>Bajas de nivel</translation>
    </message>
    <message>
        <source>Up a Level</source>
        <translation>¡Subes de nivel!</translation>
    </message>
</context>
<context>
    <name>MxGraph</name>
    <message>
        <source>PROGRESS GRAPH</source>
        <translation>GRÁFICA DE PROGRESO</translation>
    </message>
    <message>
        <source>Printed: %1</source>
        <extracomment>The day the graph was printed, %1 as &quot;18 Dec 2026&quot;.</extracomment>
        <translation>Impresa el %1</translation>
    </message>
</context>
<context>
    <name>NewSqliteFile</name>
    <message>
        <source>The folder %1 cannot be created</source>
        <translation>No se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>Cannot create a file in %1: %2</source>
        <translation>No se puede crear un archivo en %1: %2</translation>
    </message>
    <message>
        <source>Cannot create a file in %1: it was taken away at once</source>
        <translation>No se puede crear un archivo en %1: ha desaparecido al instante</translation>
    </message>
    <message>
        <source>Cannot move the new database to %1: %2</source>
        <translation>No se puede mover la base de datos nueva a %1: %2</translation>
    </message>
</context>
<context>
    <name>OpenFailure</name>
    <message>
        <source>The scores file has moved</source>
        <translation>El archivo de puntuaciones ha cambiado de sitio</translation>
    </message>
    <message>
        <source>Scores File Moved</source>
        <translation>Archivo de puntuaciones movido</translation>
    </message>
    <message>
        <source>I can&apos;t find the scores database in %1<byte value="xd"/>
You need to reinstall the program and/or the scores file.<byte value="xd"/>
</source>
        <translation>No encuentro la base de datos de puntuaciones en %1<byte value="xd"/>
Hay que volver a instalar el programa, el archivo de puntuaciones o los dos.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Scores Database Gone</source>
        <translation>Falta la base de datos de puntuaciones</translation>
    </message>
    <message>
        <source>I can read the scores but can&apos;t write them:<byte value="xd"/>
%1<byte value="xd"/>
The scores file cannot be written.</source>
        <translation>Puedo leer las puntuaciones, pero no guardarlas:<byte value="xd"/>
%1<byte value="xd"/>
No se puede escribir en el archivo de puntuaciones.</translation>
    </message>
    <message>
        <source>I can&apos;t read the scores</source>
        <translation>No puedo leer las puntuaciones</translation>
    </message>
    <message>
        <source>This is not a Mirthel scores file</source>
        <translation>Este no es un archivo de puntuaciones de Mirthel</translation>
    </message>
    <message>
        <source>Wrong Database Type</source>
        <translation>Tipo de base de datos incorrecto</translation>
    </message>
</context>
<context>
    <name>OutputGuard</name>
    <message>
        <source>the scores database</source>
        <translation>la base de datos de puntuaciones</translation>
    </message>
    <message>
        <source>the scores database&apos;s journal</source>
        <translation>el diario de la base de datos de puntuaciones</translation>
    </message>
    <message>
        <source>Mirthel&apos;s settings file</source>
        <translation>el archivo de ajustes de Mirthel</translation>
    </message>
    <message>
        <source>Mirthel&apos;s old settings file</source>
        <translation>el antiguo archivo de ajustes de Mirthel</translation>
    </message>
    <message>
        <source>the file of the database logins</source>
        <translation>el archivo de los usuarios de la base de datos</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the name of a file on disk: name a file</source>
        <translation>&quot;%1&quot; no es el nombre de un archivo del disco: indica un archivo</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file: name a file</source>
        <translation>%1 es una carpeta, no un archivo: indica un archivo</translation>
    </message>
    <message>
        <source>%1 is %2 (%3): name another file</source>
        <translation>%1 es %2 (%3): indica otro archivo</translation>
    </message>
    <message>
        <source>%1 is a settings file of Mirthel (%2): name another file</source>
        <translation>%1 es un archivo de ajustes de Mirthel (%2): indica otro archivo</translation>
    </message>
    <message>
        <source>%1 is the journal of the database %2: name another file</source>
        <translation>%1 es el diario de la base de datos %2: indica otro archivo</translation>
    </message>
    <message>
        <source>The disk is full: no space left on the disk holding %1</source>
        <translation>El disco está lleno: no queda espacio en el disco donde está %1</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>No se puede escribir el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Entrar</translation>
    </message>
</context>
<context>
    <name>Password</name>
    <message>
        <source>Passwords can be at most %1 characters long</source>
        <translation>Las contraseñas pueden tener como máximo %1 caracteres</translation>
    </message>
    <message>
        <source>Not enough memory to protect the password</source>
        <translation>No hay memoria suficiente para proteger la contraseña</translation>
    </message>
    <message>
        <source>Not enough memory to check the password</source>
        <translation>No hay memoria suficiente para comprobar la contraseña</translation>
    </message>
</context>
<context>
    <name>PasswordRules</name>
    <message>
        <source>A password of at least 4 characters must be entered and confirmed</source>
        <translation>Escribe una contraseña de al menos 4 caracteres y repítela para confirmarla</translation>
    </message>
    <message>
        <source>The Password and Confirm Password must match</source>
        <translation>La contraseña y su confirmación tienen que ser iguales</translation>
    </message>
    <message>
        <source>Password has a maximum length of %1 characters</source>
        <translation>La contraseña puede tener como máximo %1 caracteres</translation>
    </message>
    <message>
        <source>Passwords must be at least 4 characters</source>
        <translation>La contraseña tiene que tener al menos 4 caracteres</translation>
    </message>
    <message>
        <source>The New Password and Confirm Password must match</source>
        <translation>La nueva contraseña y su confirmación tienen que ser iguales</translation>
    </message>
</context>
<context>
    <name>PgOpenFailure</name>
    <message>
        <source>The database %1 does not exist: %2</source>
        <translation>La base de datos %1 no existe: %2</translation>
    </message>
    <message>
        <source>The database server %1 refused the login: %2</source>
        <translation>El servidor de base de datos %1 ha rechazado el acceso: %2</translation>
    </message>
    <message>
        <source>The database server %1 cannot be reached: %2</source>
        <translation>No se puede conectar con el servidor de base de datos %1: %2</translation>
    </message>
</context>
<context>
    <name>RankFrame</name>
    <message>
        <source>Your Rank:</source>
        <translation>Tu puesto:</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Clase</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Curso</translation>
    </message>
    <message>
        <source>School</source>
        <translation>Colegio</translation>
    </message>
</context>
<context>
    <name>ReportArtwork</name>
    <message>
        <source>number facts, every day a little faster</source>
        <translation>cálculo mental, cada día un poco más rápido</translation>
    </message>
    <message>
        <source>Well done!</source>
        <translation>¡Muy bien!</translation>
    </message>
    <message>
        <source>Mirthel number facts</source>
        <translation>Cálculo mental con Mirthel</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <source>there is no teacher number %1</source>
        <translation>no hay ningún profesor con el número %1</translation>
    </message>
    <message>
        <source>%1; no file written</source>
        <translation>%1; no se ha escrito ningún archivo</translation>
    </message>
    <message>
        <source>Writing pages</source>
        <translation>Escribiendo páginas</translation>
    </message>
    <message>
        <source>Wrote %1: %2, %3 certificates</source>
        <translation>Se ha escrito %1: %2, %3 diplomas</translation>
    </message>
    <message>
        <source>Wrote %1: %2, %3 students</source>
        <translation>Se ha escrito %1: %2, %3 alumnos</translation>
    </message>
</context>
<context>
    <name>ReportData</name>
    <message>
        <source>The recordset has no child rows named &quot;%1&quot;.</source>
        <translation>El conjunto de registros no tiene filas hijas llamadas &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>ReportFormat</name>
    <message>
        <source>%1%</source>
        <extracomment>A percentage in a report, %1 the figure (&quot;12.50%&quot;).</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>dd mmm yyyy</source>
        <extracomment>The date format of a report&apos;s date and its date range: d the day (2), dd the day in two figures (02), mmm the month&apos;s short name, mmmm its whole name, yyyy the year; text in single quotes is printed as it is.</extracomment>
        <translation>d mmm yyyy</translation>
    </message>
    <message>
        <source>dddd, dd MMMM yyyy</source>
        <extracomment>The date format of a certificate: dddd the weekday&apos;s name, d the day (2), dd the day in two figures (02), mmmm the month&apos;s name, yyyy the year; text in single quotes is printed as it is.</extracomment>
        <translation>dddd, d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
</context>
<context>
    <name>ReportLayout</name>
    <message>
        <source>Page</source>
        <translation>Pág.</translation>
    </message>
    <message>
        <source>of</source>
        <translation>de</translation>
    </message>
    <message>
        <source>Mirthel Achievement Report</source>
        <translation>Informe de resultados de Mirthel</translation>
    </message>
    <message>
        <source>Achievement Report</source>
        <translation>Informe de resultados</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Mejor</translation>
    </message>
    <message>
        <source>Average:</source>
        <translation>Media:</translation>
    </message>
    <message>
        <source>Mirthel Most Improved Report</source>
        <translation>Informe de mayor mejora de Mirthel</translation>
    </message>
    <message>
        <source>Most Improved Report</source>
        <translation>Informe de mayor mejora</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Improve</source>
        <translation>Mejora</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>Mirthel Difficulties Report</source>
        <translation>Informe de dificultades de Mirthel</translation>
    </message>
    <message>
        <source>Difficulties Report</source>
        <translation>Informe de dificultades</translation>
    </message>
    <message>
        <source>Mult&apos;n</source>
        <translation>Multiplicación</translation>
    </message>
    <message>
        <source>Add&apos;n</source>
        <translation>Suma</translation>
    </message>
    <message>
        <source>Sub&apos;n</source>
        <translation>Resta</translation>
    </message>
    <message>
        <source>Div&apos;n</source>
        <translation>División</translation>
    </message>
    <message>
        <source>Mirthel Usage Report</source>
        <translation>Informe de uso de Mirthel</translation>
    </message>
    <message>
        <source>Usage Report</source>
        <translation>Informe de uso</translation>
    </message>
    <message>
        <source>Number of Scores</source>
        <translation>N.º de puntuaciones</translation>
    </message>
    <message>
        <source>Mirthel Current Student Levels Report</source>
        <translation>Informe de niveles actuales de Mirthel</translation>
    </message>
    <message>
        <source>Current Student Levels</source>
        <translation>Niveles actuales</translation>
    </message>
    <message>
        <source>Mult</source>
        <translation>Mult.</translation>
    </message>
    <message>
        <source>Addn</source>
        <translation>Suma</translation>
    </message>
    <message>
        <source>Subt</source>
        <translation>Resta</translation>
    </message>
    <message>
        <source>Divn</source>
        <translation>Div.</translation>
    </message>
    <message>
        <source>Level Averages:</source>
        <translation>Niveles medios:</translation>
    </message>
    <message>
        <source>Mirthel Achievement Certificates</source>
        <translation>Diplomas de Mirthel</translation>
    </message>
    <message>
        <source>ACHIEVEMENT CERTIFICATE</source>
        <translation>DIPLOMA DE RECONOCIMIENTO</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>for successful achievement in Mirthel number facts.</source>
        <translation>por sus logros en el cálculo mental con Mirthel.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Congratulations and well done.</source>
        <translation>¡Enhorabuena, muy bien hecho!</translation>
    </message>
    <message>
        <source>Can you do better next time?</source>
        <translation>¿La próxima vez, aún mejor?</translation>
    </message>
</context>
<context>
    <name>ReportOpening</name>
    <message>
        <source>Achie&amp;vement</source>
        <translation>&amp;Logros</translation>
    </message>
    <message>
        <source>achievement report</source>
        <translation>informe de logros</translation>
    </message>
    <message>
        <source>Mirthel Achievement Report</source>
        <translation>Informe de logros de Mirthel</translation>
    </message>
    <message>
        <source>Reports students by their best overall score in the nominated date range.</source>
        <translation>Ordena a los alumnos por su mejor puntuación total en las fechas elegidas.</translation>
    </message>
    <message>
        <source>Most &amp;Improved</source>
        <translation>Ma&amp;yor mejora</translation>
    </message>
    <message>
        <source>most improved report</source>
        <translation>informe de mayor mejora</translation>
    </message>
    <message>
        <source>Mirthel Most Improved Report</source>
        <translation>Informe de mayor mejora de Mirthel</translation>
    </message>
    <message>
        <source>Reports students by percentage improvement in score over the nominated date range.</source>
        <translation>Ordena a los alumnos por cuánto ha mejorado su puntuación, en porcentaje, en las fechas elegidas.</translation>
    </message>
    <message>
        <source>&amp;Difficulties</source>
        <translation>&amp;Dificultades</translation>
    </message>
    <message>
        <source>possible difficulties report</source>
        <translation>informe de posibles dificultades</translation>
    </message>
    <message>
        <source>Students Having Difficulty Report</source>
        <translation>Informe de alumnos con dificultades</translation>
    </message>
    <message>
        <source>Reports students who may be having difficulties in the nominated date range (ie they are at a lower level at the end than they were at the beginning).</source>
        <translation>Muestra los alumnos que pueden tener dificultades en las fechas elegidas (es decir, que al final están en un nivel más bajo que al principio).</translation>
    </message>
    <message>
        <source>&amp;Certificates</source>
        <translation>D&amp;iplomas</translation>
    </message>
    <message>
        <source>achievement certificates</source>
        <translation>diplomas de logro</translation>
    </message>
    <message>
        <source>Mirthel Certificates</source>
        <translation>Diplomas de Mirthel</translation>
    </message>
    <message>
        <source>Produces Achievement Certificates for students who have passed the nominated level but have not yet had a certificate for that level.</source>
        <translation>Prepara diplomas de logro para los alumnos que han superado el nivel elegido y aún no tienen el diploma de ese nivel.</translation>
    </message>
    <message>
        <source>&amp;Usage</source>
        <translation>&amp;Uso</translation>
    </message>
    <message>
        <source>useage report</source>
        <translation>informe de uso</translation>
    </message>
    <message>
        <source>Usage Report</source>
        <translation>Informe de uso</translation>
    </message>
    <message>
        <source>Reports how many tests each student has done in the nominated date range (Note: those who have done zero will not be reported).</source>
        <translation>Muestra cuántas pruebas ha hecho cada alumno en las fechas elegidas (los que no han hecho ninguna no aparecen).</translation>
    </message>
    <message>
        <source>Current L&amp;evels</source>
        <translation>&amp;Niveles actuales</translation>
    </message>
    <message>
        <source>report of current levels</source>
        <translation>informe de niveles actuales</translation>
    </message>
    <message>
        <source>Current Student Levels</source>
        <translation>Niveles actuales de los alumnos</translation>
    </message>
    <message>
        <source>Reports current student levels for each operation.</source>
        <translation>Muestra el nivel actual de cada alumno en cada operación.</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>Export PDF</source>
        <translation>Exportar a PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>%1; the report was not saved.</source>
        <extracomment>%1 why the file chosen may not be written.</extracomment>
        <translation>%1; el informe no se ha guardado.</translation>
    </message>
    <message>
        <source>Export PDF…</source>
        <translation>Exportar a PDF…</translation>
    </message>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Guardar el informe en un archivo PDF</translation>
    </message>
</context>
<context>
    <name>ReportProduction</name>
    <message>
        <source>From %1 to %2: %3</source>
        <translation>Del %1 al %2: %3</translation>
    </message>
    <message>
        <source>There are no students for your selection</source>
        <translation>No hay alumnos con esta selección</translation>
    </message>
    <message>
        <source>There are no scores for your selection</source>
        <translation>No hay puntuaciones con esta selección</translation>
    </message>
    <message>
        <source>1 student listed</source>
        <translation>1 alumno</translation>
    </message>
    <message>
        <source>%1 students listed</source>
        <translation>%1 alumnos</translation>
    </message>
    <message>
        <source>There is no certificate to reprint</source>
        <translation>No hay ningún diploma para volver a imprimir</translation>
    </message>
    <message>
        <source>There are no certificates fitting your selection</source>
        <translation>No hay diplomas con esta selección</translation>
    </message>
    <message>
        <source>This certificate is awarded on %1 to: </source>
        <translation>Este diploma se entrega el %1 a: </translation>
    </message>
    <message>
        <source>Class of %1 %2</source>
        <translation>Clase de %1 %2</translation>
    </message>
    <message>
        <source>All Year %1 students</source>
        <translation>Todos los alumnos del curso %1</translation>
    </message>
    <message>
        <source>All Students</source>
        <translation>Todos los alumnos</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Multiplicación</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>Suma</translation>
    </message>
    <message>
        <source>Subtraction</source>
        <translation>Resta</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>División</translation>
    </message>
</context>
<context>
    <name>ReportRenderer</name>
    <message>
        <source>The report %1 prints the field &quot;%2&quot;, which its rows (%3) do not have.</source>
        <translation>El informe %1 imprime el campo &quot;%2&quot;, que no está en sus filas (%3).</translation>
    </message>
    <message>
        <source>The report cannot be printed: the page cannot be opened for painting.</source>
        <translation>No se puede imprimir el informe: no se puede abrir la página para dibujar en ella.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written: %2</source>
        <translation>No se puede escribir el archivo &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>SchemaContent</name>
    <message>
        <source>Every expert was once a beginner. Keep going!</source>
        <translation>Todos los expertos empezaron siendo principiantes. ¡Sigue así!</translation>
    </message>
    <message>
        <source>Mistakes are proof that you are trying.</source>
        <translation>Equivocarte demuestra que lo estás intentando.</translation>
    </message>
    <message>
        <source>A little practice every day makes a big difference.</source>
        <translation>Practicar un poco cada día marca una gran diferencia.</translation>
    </message>
    <message>
        <source>You are faster today than you were last week.</source>
        <translation>Hoy vas más deprisa que la semana pasada.</translation>
    </message>
    <message>
        <source>Take a deep breath, then show those numbers who is boss!</source>
        <translation>¡Respira hondo y enséñales a esos números quién manda!</translation>
    </message>
    <message>
        <source>Your brain grows stronger every time you practise.</source>
        <translation>Tu cerebro se hace más fuerte cada vez que practicas.</translation>
    </message>
    <message>
        <source>Do not race the clock, race the person you were yesterday.</source>
        <translation>No compitas con el reloj: compite con lo que hiciste ayer.</translation>
    </message>
    <message>
        <source>Hard questions today are easy questions tomorrow.</source>
        <translation>Las preguntas difíciles de hoy son las fáciles de mañana.</translation>
    </message>
    <message>
        <source>Believe in yourself: you can do more than you think.</source>
        <translation>Confía en ti: puedes hacer más de lo que crees.</translation>
    </message>
    <message>
        <source>Slow and steady still crosses the finish line.</source>
        <translation>Despacito y con constancia también se llega a la meta.</translation>
    </message>
    <message>
        <source>Counting on your fingers is fine. Knowing it by heart is even better!</source>
        <translation>Contar con los dedos está bien. ¡Sabértelo de memoria es aún mejor!</translation>
    </message>
    <message>
        <source>Each right answer is a step up the ladder.</source>
        <translation>Cada respuesta correcta es un peldaño más de la escalera.</translation>
    </message>
    <message>
        <source>If you fall back a level, climb up again. That is how champions train.</source>
        <translation>Si bajas un nivel, vuelve a subir. Así entrenan los campeones.</translation>
    </message>
    <message>
        <source>Be proud of how far you have come.</source>
        <translation>Mira cuánto has avanzado. ¡Eso merece una sonrisa!</translation>
    </message>
    <message>
        <source>Numbers are puzzles, and you are a great puzzle solver.</source>
        <translation>Los números son rompecabezas, y a ti se te dan genial.</translation>
    </message>
    <message>
        <source>Learning your tables is like learning to ride a bike: once you know them, you never forget.</source>
        <translation>Aprender las tablas es como aprender a montar en bici: cuando te las sabes, ya no se te olvidan.</translation>
    </message>
    <message>
        <source>Try your best, and your best will keep getting better.</source>
        <translation>Esfuérzate cada día y cada día lo harás mejor.</translation>
    </message>
    <message>
        <source>Great things happen one small step at a time.</source>
        <translation>Las grandes cosas se consiguen paso a paso.</translation>
    </message>
    <message>
        <source>You do not have to be perfect to be amazing.</source>
        <translation>No hace falta ser perfecto para ser genial.</translation>
    </message>
    <message>
        <source>Keep calm and carry the one.</source>
        <translation>Mantén la calma y sigue sumando.</translation>
    </message>
    <message>
        <source>Today is a great day to beat your personal best!</source>
        <translation>¡Hoy es un gran día para batir tu récord personal!</translation>
    </message>
    <message>
        <source>Smart is not something you are, it is something you practise.</source>
        <translation>La inteligencia no se tiene sin más: se entrena.</translation>
    </message>
    <message>
        <source>When it gets tricky, that is when you are learning the most.</source>
        <translation>Cuando algo se pone difícil, es cuando más aprendes.</translation>
    </message>
    <message>
        <source>Nine times eight is seventy-two. Now you know one more!</source>
        <translation>Nueve por ocho son setenta y dos. ¡Ya sabes una más!</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>SchemaInstall</name>
    <message>
        <source>%1 already exists; use --force to replace it</source>
        <translation>%1 ya existe; usa --force para sustituirlo</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 no es un archivo</translation>
    </message>
    <message>
        <source>The address %1 names no database</source>
        <translation>La dirección %1 no indica ninguna base de datos</translation>
    </message>
    <message>
        <source>The database %1 already holds a Mirthel scores database; use --force to replace it</source>
        <translation>La base de datos %1 ya contiene una base de datos de puntuaciones de Mirthel; usa --force para sustituirla</translation>
    </message>
</context>
<context>
    <name>SchoolSettings</name>
    <message>
        <source>Sc&amp;hool Settings</source>
        <translation>A&amp;justes del colegio</translation>
    </message>
</context>
<context>
    <name>ScoreDetailFrame</name>
    <message>
        <source>Multiplication</source>
        <translation>multiplicación</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>suma</translation>
    </message>
    <message>
        <source>Subtraction</source>
        <translation>resta</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>división</translation>
    </message>
    <message>
        <source>Score Details:</source>
        <translation>Detalle de la prueba:</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>%1 level</source>
        <translation>Nivel de %1</translation>
    </message>
    <message>
        <source>%1 percent</source>
        <translation>Porcentaje de %1</translation>
    </message>
    <message>
        <source>%1 score</source>
        <translation>Puntuación de %1</translation>
    </message>
</context>
<context>
    <name>ScoreRecorder</name>
    <message>
        <source>This pupil has been removed from the scores database by another computer since logging in, so this test could not be stored.</source>
        <translation>Este alumno se ha borrado de la base de datos de puntuaciones desde otro ordenador después de entrar, así que esta prueba no se ha podido guardar.</translation>
    </message>
    <message>
        <source>Error Adding Score</source>
        <translation>Error al guardar la puntuación</translation>
    </message>
</context>
<context>
    <name>ScoresPage</name>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Score history</source>
        <translation>Historial de puntuaciones</translation>
    </message>
    <message>
        <source>Rankings are calculated from the current year start date, which has not been set. Please ask your administrator to set it in %1 on the admin page, and in the meantime rankings will be calculated from 01 JAN %2</source>
        <translation>Los puestos se cuentan desde la fecha de inicio del curso, que aún no está puesta. Pide a tu administrador que la ponga en %1, en la página de administración. Mientras tanto, los puestos se cuentan desde el 1 de enero de %2</translation>
    </message>
    <message>
        <source>Your Ranking:</source>
        <translation>Tu puesto:</translation>
    </message>
    <message>
        <source>Your Best:</source>
        <translation>Tu récord:</translation>
    </message>
    <message>
        <source>Your Ranking %1:</source>
        <translation>Puesto de %1:</translation>
    </message>
    <message>
        <source>Your Best %1:</source>
        <translation>Récord de %1:</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings not found</source>
        <translation>No se encuentran los ajustes</translation>
    </message>
    <message>
        <source>Cannot read the settings file %1</source>
        <translation>No se puede leer el archivo de ajustes %1</translation>
    </message>
    <message>
        <source>Path/File access error (%1)</source>
        <translation>Error de acceso a la ruta o al archivo (%1)</translation>
    </message>
    <message>
        <source>%1%2: Your settings are corrupt. Reinstall the program.</source>
        <translation>%1: %2. Los ajustes están dañados. Vuelve a instalar el programa.</translation>
    </message>
    <message>
        <source>Corrupt Settings</source>
        <translation>Ajustes dañados</translation>
    </message>
</context>
<context>
    <name>Simulation</name>
    <message>
        <source>simulate needs at least %1 students for %1 clients; the database has %2 (fill it with demo first)</source>
        <translation>simulate necesita al menos %1 alumnos para %1 clientes; la base de datos tiene %2 (llénala antes con demo)</translation>
    </message>
    <message>
        <source>Marking tests</source>
        <translation>Corrigiendo pruebas</translation>
    </message>
    <message>
        <source>client %1: %2 tests</source>
        <translation>cliente %1: %2 pruebas</translation>
    </message>
    <message>
        <source>client %1 did not finish: %2</source>
        <translation>el cliente %1 no ha terminado: %2</translation>
    </message>
    <message>
        <source>client %1 (exit %2): %3</source>
        <translation>cliente %1 (salida %2): %3</translation>
    </message>
    <message>
        <source>Simulated %1 clients x %2 tests: %3 tests in %4 s with start-up (%5 tests per second); marking, all clients at once: %6 s (%7 tests per second)</source>
        <translation>Simulación de %1 clientes x %2 pruebas: %3 pruebas en %4 s con el arranque (%5 pruebas por segundo); corrección, todos los clientes a la vez: %6 s (%7 pruebas por segundo)</translation>
    </message>
    <message>
        <source>Score rows added: %1 of %2</source>
        <translation>Filas de puntuación añadidas: %1 de %2</translation>
    </message>
    <message>
        <source>%1 score rows were added, not %2</source>
        <translation>se han añadido %1 filas de puntuación, no %2</translation>
    </message>
    <message>
        <source>%1 score rows have an overall score that is not the sum of their weighted scores</source>
        <translation>%1 filas de puntuación tienen una puntuación total que no es la suma de sus puntuaciones ponderadas</translation>
    </message>
    <message>
        <source>client %1 was given no database on its input</source>
        <translation>el cliente %1 no ha recibido ninguna base de datos por su entrada</translation>
    </message>
    <message>
        <source>client %1 has no students</source>
        <translation>el cliente %1 no tiene alumnos</translation>
    </message>
</context>
<context>
    <name>SqlValue</name>
    <message>
        <source>Parameter value %1 is not a whole number</source>
        <translation>El valor del parámetro %1 no es un número entero</translation>
    </message>
    <message>
        <source>Parameter value %1 is out of the range of a long</source>
        <translation>El valor del parámetro %1 se sale del rango de un entero largo</translation>
    </message>
    <message>
        <source>Parameter value %1 is out of the range of an integer</source>
        <translation>El valor del parámetro %1 se sale del rango de un entero</translation>
    </message>
    <message>
        <source>Parameter value %1 is not a number</source>
        <translation>El valor del parámetro %1 no es un número</translation>
    </message>
    <message>
        <source>Parameter value %1 is not a date</source>
        <translation>El valor del parámetro %1 no es una fecha</translation>
    </message>
</context>
<context>
    <name>SqliteBackup</name>
    <message>
        <source>out of memory</source>
        <translation>no hay memoria suficiente</translation>
    </message>
    <message>
        <source>The backup cannot start</source>
        <translation>La copia de seguridad no puede empezar</translation>
    </message>
    <message>
        <source>The backup failed: %1</source>
        <translation>La copia de seguridad ha fallado: %1</translation>
    </message>
    <message>
        <source>backup copies an SQLite scores file; back up a PostgreSQL database with pg_dump</source>
        <translation>backup copia un archivo de puntuaciones SQLite; para hacer una copia de seguridad de una base de datos PostgreSQL usa pg_dump</translation>
    </message>
    <message>
        <source>%1 is the database itself; name another file</source>
        <translation>%1 es la propia base de datos; indica otro archivo</translation>
    </message>
    <message>
        <source>%1 already exists; use --force to replace it</source>
        <translation>%1 ya existe; usa --force para sustituirlo</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 no es un archivo</translation>
    </message>
    <message>
        <source>The database file %1 cannot be opened: %2</source>
        <translation>No se puede abrir el archivo de base de datos %1: %2</translation>
    </message>
    <message>
        <source>The backup file cannot be opened: %1</source>
        <translation>No se puede abrir el archivo de la copia de seguridad: %1</translation>
    </message>
    <message>
        <source>The database cannot be read</source>
        <translation>No se puede leer la base de datos</translation>
    </message>
    <message>
        <source>The backup cannot be checked</source>
        <translation>No se puede comprobar la copia de seguridad</translation>
    </message>
    <message>
        <source>The backup does not pass SQLite&apos;s check: %1</source>
        <translation>La copia de seguridad no pasa la comprobación de SQLite: %1</translation>
    </message>
</context>
<context>
    <name>SqliteFile</name>
    <message>
        <source>No database file is set</source>
        <translation>No hay ningún archivo de base de datos configurado</translation>
    </message>
    <message>
        <source>The database path is not valid: %1</source>
        <translation>La ruta de la base de datos no es válida: %1</translation>
    </message>
    <message>
        <source>The database file %1 does not exist</source>
        <translation>El archivo de base de datos %1 no existe</translation>
    </message>
    <message>
        <source>The database folder %1 cannot be read: %2</source>
        <translation>No se puede leer la carpeta de la base de datos %1: %2</translation>
    </message>
    <message>
        <source>The database folder %1 does not exist</source>
        <translation>La carpeta de la base de datos %1 no existe</translation>
    </message>
    <message>
        <source>The database path %1 is not valid: %2</source>
        <translation>La ruta de la base de datos %1 no es válida: %2</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: %2</source>
        <translation>No se puede leer el archivo de base de datos %1: %2</translation>
    </message>
    <message>
        <source>The database path %1 is a folder, not a file</source>
        <translation>La ruta de la base de datos %1 es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>The database file %1 cannot be written: %2</source>
        <translation>No se puede escribir en el archivo de base de datos %1: %2</translation>
    </message>
    <message>
        <source>The file %1 is not a database</source>
        <translation>El archivo %1 no es una base de datos</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Your screen has a low resolution (%1x%2 pixels).<byte value="xd"/>
Mirthel works best on screens of 800x600 pixels or better.<byte value="xd"/>
<byte value="xd"/>
Continue?</source>
        <translation>Tu pantalla tiene poca resolución (%1x%2 píxeles).<byte value="xd"/>
Mirthel funciona mejor en pantallas de 800x600 píxeles o más.<byte value="xd"/>
<byte value="xd"/>
¿Quieres continuar?</translation>
    </message>
    <message>
        <source>Screen Resolution</source>
        <translation>Resolución de pantalla</translation>
    </message>
</context>
<context>
    <name>Statement</name>
    <message>
        <source>Nobody is logged in to the scores database on this computer, or the login has run out: log in again</source>
        <translation>Nadie ha entrado en la base de datos de puntuaciones en este ordenador, o la sesión ha caducado: vuelve a entrar</translation>
    </message>
    <message>
        <source>Only a teacher may change that</source>
        <translation>Solo un profesor puede cambiar eso</translation>
    </message>
    <message>
        <source>The database connection %1 is not open</source>
        <translation>La conexión de base de datos %1 no está abierta</translation>
    </message>
    <message>
        <source>The database reported an unknown error</source>
        <translation>La base de datos ha dado un error desconocido</translation>
    </message>
    <message>
        <source>The scores database is busy: another computer holds the whole scores file locked while it writes, and did not let go of it within %1 seconds. Please try again in a moment. (%2)</source>
        <translation>La base de datos de puntuaciones está ocupada: otro ordenador tiene bloqueado todo el archivo de puntuaciones mientras escribe y no lo ha soltado en %1 segundos. Vuelve a intentarlo dentro de un momento. (%2)</translation>
    </message>
    <message>
        <source>The scores database is busy: another computer is using the same records and did not let go of them within %1 seconds. Please try again in a moment. (%2)</source>
        <translation>La base de datos de puntuaciones está ocupada: otro ordenador está usando los mismos registros y no los ha soltado en %1 segundos. Vuelve a intentarlo dentro de un momento. (%2)</translation>
    </message>
    <message>
        <source>The scores database did not finish this within %1 seconds, so it was stopped. Please try again in a moment. (%2)</source>
        <translation>La base de datos de puntuaciones no ha terminado esto en %1 segundos, así que se ha detenido. Vuelve a intentarlo dentro de un momento. (%2)</translation>
    </message>
</context>
<context>
    <name>TeacherDirectory</name>
    <message>
        <source>no teacher given</source>
        <translation>no se ha indicado ningún profesor</translation>
    </message>
    <message>
        <source>unknown teacher number %1</source>
        <translation>no hay ningún profesor con el número %1</translation>
    </message>
    <message>
        <source>unknown teacher &quot;%1&quot;</source>
        <translation>profesor desconocido &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 (number %2)</source>
        <translation>%1 (número %2)</translation>
    </message>
    <message>
        <source>teacher &quot;%1&quot; could be %2: write the teacher&apos;s number or full name</source>
        <translation>el profesor &quot;%1&quot; puede ser %2: escribe el número o el nombre completo del profesor</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
</context>
<context>
    <name>TerminalProgress</name>
    <message>
        <source>%1: %2 of %3 (%4%)</source>
        <translation>%1: %2 de %3 (%4 %)</translation>
    </message>
</context>
<context>
    <name>TestClock</name>
    <message>
        <source>Test Time Over<byte value="xd"/>
<byte value="xd"/>
No Score Recorded</source>
        <translation>Se acabó el tiempo de la prueba<byte value="xd"/>
<byte value="xd"/>
No se guarda la puntuación</translation>
    </message>
    <message>
        <source>Time: %1 (%2%3)</source>
        <translation>Tiempo: %1 (%2%3)</translation>
    </message>
</context>
<context>
    <name>TestPage</name>
    <message>
        <source>I can&apos;t read your levels from the scores database, so the test can&apos;t start.<byte value="xd"/>
<byte value="xd"/>
Try GO again in a moment, or ask your teacher for help.</source>
        <translation>No puedo leer tus niveles en la base de datos de puntuaciones, así que la prueba no puede empezar.<byte value="xd"/>
<byte value="xd"/>
Vuelve a pulsar EMPEZAR dentro de un momento, o pide ayuda a tu profesor.</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>EMPEZAR</translation>
    </message>
    <message>
        <source>Start Test</source>
        <translation>Empezar la prueba</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Stop and Mark Test</source>
        <translation>Parar y corregir la prueba</translation>
    </message>
    <message>
        <source>Levels:</source>
        <translation>Niveles:</translation>
    </message>
    <message>
        <source>Test sheet</source>
        <translation>Hoja de la prueba</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>Scores:</source>
        <translation>Aciertos:</translation>
    </message>
    <message>
        <source>Percent:</source>
        <translation>Porcentaje:</translation>
    </message>
</context>
<context>
    <name>UpgradeCommand</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>The address %1 names no database</source>
        <translation>La dirección %1 no nombra ninguna base de datos</translation>
    </message>
    <message>
        <source>The database %1 holds no Mirthel scores database (it has no schema marker); nothing was changed</source>
        <translation>La base de datos %1 no contiene ninguna base de datos de puntuaciones de Mirthel (no tiene marca de esquema); no se ha cambiado nada</translation>
    </message>
    <message>
        <source>The scores database %1 has schema version %2, which this version of mirthel-admin cannot upgrade; nothing was changed</source>
        <translation>La base de datos de puntuaciones %1 tiene la versión de esquema %2, que esta versión de mirthel-admin no puede actualizar; no se ha cambiado nada</translation>
    </message>
    <message>
        <source>The scores database %1 is already upgraded; nothing was changed</source>
        <translation>La base de datos de puntuaciones %1 ya está actualizada; no se ha cambiado nada</translation>
    </message>
    <message>
        <source>Upgraded the scores database %1: the classroom computers now log in as %2, and the roles %3 and %4 are gone</source>
        <translation>Se ha actualizado la base de datos de puntuaciones %1: los ordenadores del aula entran ahora como %2, y los roles %3 y %4 ya no existen</translation>
    </message>
    <message>
        <source>Copy %1 and %2 to every classroom computer, as /etc/xdg/Mirthel/Quantora.conf and /etc/xdg/Mirthel/Quantora-secrets.conf: until they have them, Mirthel cannot open the database there.</source>
        <translation>Copia %1 y %2 en todos los ordenadores del aula, como /etc/xdg/Mirthel/Quantora.conf y /etc/xdg/Mirthel/Quantora-secrets.conf: hasta que los tengan, Mirthel no puede abrir allí la base de datos.</translation>
    </message>
</context>
<context>
    <name>db::Recordset</name>
    <message>
        <source>The row with %1 = %2 is no longer in %3</source>
        <translation>La fila con %1 = %2 ya no está en %3</translation>
    </message>
</context>
<context>
    <name>dialogs::DataEditDialog</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anular</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Confirm:</source>
        <translation>Confirmar:</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>You have unsaved changes. Do you want to save the changes now?</source>
        <translation>Hay cambios sin guardar. ¿Quieres guardarlos ahora?</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Guardar cambios</translation>
    </message>
</context>
<context>
    <name>dialogs::RecordBinder</name>
    <message>
        <source>dd/mm/yyyy</source>
        <translation>dd/mm/aaaa</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>%1 tiene que ser un número entero del %2 al %3, no &quot;%4&quot;</translation>
    </message>
    <message>
        <source>%1 must be a date such as 25/12/2015, not &quot;%2&quot;</source>
        <translation>%1 tiene que ser una fecha como 25/12/2015, no &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>dialogs::frmAbout</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Versión %1.%2.%3</translation>
    </message>
    <message>
        <source>Can you do better next time?</source>
        <translation>¿Puedes hacerlo mejor la próxima vez?</translation>
    </message>
    <message>
        <source>School installation</source>
        <translation>Instalación de colegio</translation>
    </message>
    <message>
        <source>Home installation</source>
        <translation>Instalación en casa</translation>
    </message>
    <message>
        <source>Scores: </source>
        <translation>Puntuaciones: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Sistema...</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>La información del sistema no está disponible ahora</translation>
    </message>
</context>
<context>
    <name>dialogs::frmChangePassword</name>
    <message>
        <source>Change Password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Nueva contraseña:</translation>
    </message>
    <message>
        <source>Confirm Password:</source>
        <translation>Repetir contraseña:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Kind of person</source>
        <translation>Tipo de persona</translation>
    </message>
    <message>
        <source>No teacher is chosen</source>
        <translation>No hay ningún profesor elegido</translation>
    </message>
    <message>
        <source>No student is chosen</source>
        <translation>No hay ningún alumno elegido</translation>
    </message>
</context>
<context>
    <name>dialogs::frmHomeUsers</name>
    <message>
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Mirthel Home Users</source>
        <translation>Usuarios de casa de Mirthel</translation>
    </message>
    <message>
        <source>Mirthel Home User Details</source>
        <translation>Datos de los usuarios de casa</translation>
    </message>
    <message>
        <source>Enter the names of people who will use Mirthel. You don&apos;t need to enter a last name - a first name will do. Enter a password of 4 to 10 characters for each person. You can change these details later, this will just help you start using the program a little more quickly - we hope you like it!</source>
        <translation>Escribe los nombres de quienes van a usar Mirthel. Basta con el nombre; el apellido no hace falta. Pon a cada persona una contraseña de 4 a 10 caracteres. Podrás cambiar estos datos más tarde; así empiezas a usar el programa un poco antes. ¡Esperamos que te guste!</translation>
    </message>
    <message>
        <source>Home users</source>
        <translation>Usuarios de casa</translation>
    </message>
    <message>
        <source>Type a first name, last name and password for each person; Enter moves to the next cell</source>
        <translation>Escribe el nombre, los apellidos y la contraseña de cada persona; Intro pasa a la casilla siguiente</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The password for %1 needs to be more than %2 characters and less than %3</source>
        <translation>La contraseña de %1 tiene que tener más de %2 caracteres y menos de %3</translation>
    </message>
    <message>
        <source>There are no names to save</source>
        <translation>No hay nombres que guardar</translation>
    </message>
    <message>
        <source>Now choose the administrator&apos;s password. Until you do, anyone can open Mirthel&apos;s administration with the sample password every installation starts with.</source>
        <translation>Ahora elige la contraseña del administrador. Hasta que lo hagas, cualquiera puede abrir la administración de Mirthel con la contraseña de ejemplo con la que empiezan todas las instalaciones.</translation>
    </message>
</context>
<context>
    <name>dialogs::frmPurgeScores</name>
    <message>
        <source>Purge Historical Scores</source>
        <translation>Borrar puntuaciones antiguas</translation>
    </message>
    <message>
        <source>This process permanently deletes all scores in the database for all students, for scores recorded before the date you nominate below. Note that you cannot delete scores recorded in the last 3 months. You can keep as many months scores as you want in the database. If you notice the program running more slowly and the slower speed is a problem, then deleting old scores will keep the database size down and help the program run more quickly.</source>
        <translation>Este proceso borra para siempre de la base de datos todas las puntuaciones de todos los alumnos anteriores a la fecha que elijas abajo. Las puntuaciones de los últimos 3 meses no se pueden borrar. Puedes guardar tantos meses de puntuaciones como quieras. Si notas que el programa va más lento y eso es un problema, borrar las puntuaciones antiguas reduce la base de datos y ayuda a que el programa vaya más rápido.</translation>
    </message>
    <message>
        <source>Delete scores before:</source>
        <translation>Borrar anteriores al:</translation>
    </message>
    <message>
        <source>Delete scores before</source>
        <translation>Borrar puntuaciones anteriores al</translation>
    </message>
    <message>
        <source>&amp;Purge</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>You are about to permanently remove all student scores prior to %1. This is the FINAL confirmation. Do you wish to proceed with this purge?</source>
        <translation>Vas a borrar para siempre todas las puntuaciones de los alumnos anteriores al %1. Es la confirmación FINAL. ¿Quieres seguir con el borrado?</translation>
    </message>
    <message>
        <source>Purge Scores</source>
        <translation>Borrar puntuaciones</translation>
    </message>
    <message>
        <source>Purging Student Scores...</source>
        <translation>Borrando puntuaciones...</translation>
    </message>
    <message>
        <source>Deleting all student scores prior to %1</source>
        <translation>Borrando todas las puntuaciones anteriores al %1</translation>
    </message>
    <message>
        <source>%1 score records have just been permanently deleted.</source>
        <translation>Se han borrado para siempre %1 puntuaciones.</translation>
    </message>
    <message>
        <source>dd MMMM yyyy</source>
        <translation>d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
</context>
<context>
    <name>dialogs::frmSchoolSettings</name>
    <message>
        <source>Year Starts:</source>
        <translation>Inicio curso:</translation>
    </message>
    <message>
        <source>Rank Students: Show Top</source>
        <translation>Puestos a mostrar:</translation>
    </message>
    <message>
        <source>School Name:</source>
        <translation>Nombre del colegio:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Save &amp; Exit</source>
        <translation>Guardar y salir</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>%1: too big</source>
        <translation>%1: demasiado largo</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>dialogs::frmStudents</name>
    <message>
        <source>Student Data</source>
        <translation>Datos de los alumnos</translation>
    </message>
    <message>
        <source>Students</source>
        <translation>Alumnos</translation>
    </message>
    <message>
        <source>Student Selection:</source>
        <translation>Elegir alumnos:</translation>
    </message>
    <message>
        <source>&amp;Teacher</source>
        <translation>&amp;Profesor</translation>
    </message>
    <message>
        <source>&amp;Year</source>
        <translation>C&amp;urso</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Todos</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>Actuali&amp;zar</translation>
    </message>
    <message>
        <source>Students of teacher</source>
        <translation>Alumnos del profesor</translation>
    </message>
    <message>
        <source>Students of year</source>
        <translation>Alumnos del curso</translation>
    </message>
    <message>
        <source>Teacher:</source>
        <translation>Profesor:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Curso:</translation>
    </message>
    <message>
        <source>Student details</source>
        <translation>Datos del alumno</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>Apellidos:</translation>
    </message>
    <message>
        <source>Birth Date:</source>
        <translation>Nacimiento:</translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation>C&amp;ontraseña</translation>
    </message>
    <message>
        <source>Year: %1</source>
        <translation>Curso: %1</translation>
    </message>
    <message>
        <source>Choose the student&apos;s teacher - a student without a teacher cannot log in</source>
        <translation>Elige el profesor del alumno: un alumno sin profesor no puede entrar</translation>
    </message>
    <message>
        <source>Delete not allowed - You must have at least one student</source>
        <translation>No se puede borrar: tiene que haber al menos un alumno</translation>
    </message>
    <message>
        <source>Can&apos;t Delete</source>
        <translation>No se puede borrar</translation>
    </message>
    <message>
        <source>Do you really want to remove %1 and all their scores?</source>
        <translation>¿Seguro que quieres borrar a %1 y todas sus puntuaciones?</translation>
    </message>
    <message>
        <source>Remove Student</source>
        <translation>Borrar alumno</translation>
    </message>
    <message>
        <source>Change Password - %1 %2</source>
        <translation>Cambiar contraseña - %1 %2</translation>
    </message>
</context>
<context>
    <name>dialogs::frmTeachers</name>
    <message>
        <source>Teacher Data</source>
        <translation>Datos de los profesores</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Administrador</translation>
    </message>
    <message>
        <source>Teachers</source>
        <translation>Profesores</translation>
    </message>
    <message>
        <source>Teacher details</source>
        <translation>Datos del profesor</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Tratamiento:</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>Apellidos:</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Aula:</translation>
    </message>
    <message>
        <source>Change &amp;Password</source>
        <translation>Cambiar c&amp;ontraseña</translation>
    </message>
    <message>
        <source>Teacher has %1 students linked - can&apos;t delete!</source>
        <translation>Este profesor tiene %1 alumnos: ¡no se puede borrar!</translation>
    </message>
    <message>
        <source>Delete Teacher</source>
        <translation>Borrar profesor</translation>
    </message>
    <message>
        <source>Sorry - you can&apos;t delete yourself!</source>
        <translation>Lo siento: ¡no puedes borrarte a ti mismo!</translation>
    </message>
    <message>
        <source>Change Password - %1 %2</source>
        <translation>Cambiar contraseña - %1 %2</translation>
    </message>
    <message>
        <source>Change Administrator Password</source>
        <translation>Cambiar la contraseña del administrador</translation>
    </message>
</context>
<context>
    <name>frmAnimation</name>
    <message>
        <source>Adding Your Score to the Database</source>
        <translation>Guardando tu puntuación en la base de datos</translation>
    </message>
</context>
<context>
    <name>frmMirthel</name>
    <message>
        <source>no pupil chosen</source>
        <translation>ningún alumno elegido</translation>
    </message>
    <message>
        <source>Mirthel - can you do better next time?</source>
        <translation>Mirthel - ¿puedes hacerlo mejor la próxima vez?</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>L&amp;ogin</source>
        <translation>&amp;Entrar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Contenido...</translation>
    </message>
    <message>
        <source>&amp;Search...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message>
        <source>&amp;About Mirthel...</source>
        <translation>&amp;Acerca de Mirthel...</translation>
    </message>
    <message>
        <source>The progress graph cannot take scores.</source>
        <translation>La gráfica de progreso no puede recibir las puntuaciones.</translation>
    </message>
    <message>
        <source>Are You Sure You Want to Exit Now?</source>
        <translation>¿Seguro que quieres salir ahora?</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Salir del programa</translation>
    </message>
</context>
<context>
    <name>help::HelpController</name>
    <message>
        <source>The documentation file %1 has not been installed. This file can be downloaded and installed from the Mirthel web site at %2</source>
        <translation>El archivo de ayuda %1 no está instalado. Se puede descargar e instalar desde la web de Mirthel: %2</translation>
    </message>
    <message>
        <source>No Documentation File</source>
        <translation>Falta el archivo de ayuda</translation>
    </message>
</context>
<context>
    <name>help::HelpWindow</name>
    <message>
        <source>Mirthel Help</source>
        <translation>Ayuda de Mirthel</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Start Page</source>
        <translation>Página de inicio</translation>
    </message>
</context>
<context>
    <name>mx::mxData</name>
    <message>
        <source>The student&apos;s levels could not be read from the scores database, so this test was not stored.</source>
        <translation>No se han podido leer los niveles del alumno en la base de datos de puntuaciones, así que esta prueba no se ha guardado.</translation>
    </message>
</context>
<context>
    <name>reports::DateBox</name>
    <message>
        <source>Choose the date from a calendar (Alt+Down)</source>
        <translation>Elige la fecha en un calendario (Alt+Flecha abajo)</translation>
    </message>
    <message>
        <source>%1: calendar</source>
        <extracomment>The name of a date box&apos;s calendar button for screen readers, %1 the box&apos;s name.</extracomment>
        <translation>%1: calendario</translation>
    </message>
</context>
<context>
    <name>reports::frmReportSelection</name>
    <message>
        <source>The report will be produced from scores recorded in the following date range:</source>
        <translation>El informe se hará con las puntuaciones guardadas entre estas fechas:</translation>
    </message>
    <message>
        <source>Student Selection:</source>
        <translation>Alumnos:</translation>
    </message>
    <message>
        <source>Teacher</source>
        <translation>Profesor</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Curso</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Teacher:</source>
        <translation>Profesor:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Curso:</translation>
    </message>
    <message>
        <source>Date Range:</source>
        <translation>Fechas:</translation>
    </message>
    <message>
        <source>Scores in the date range below will be used for the report:</source>
        <translation>El informe usará las puntuaciones de estas fechas:</translation>
    </message>
    <message>
        <source>dd MMMM yyyy</source>
        <extracomment>The date format of the date range&apos;s boxes, as Qt writes dates: d the day (2), dd the day in two figures (02), MMMM the month&apos;s name, yyyy the year; text in single quotes is shown as it is.</extracomment>
        <translation>d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>First day of the range</source>
        <translation>Primer día del periodo</translation>
    </message>
    <message>
        <source>Last day of the range</source>
        <translation>Último día del periodo</translation>
    </message>
    <message>
        <source>Level Selection:</source>
        <translation>Nivel:</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Nivel:</translation>
    </message>
    <message>
        <source>Certificate Option:</source>
        <translation>Diplomas:</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevos</translation>
    </message>
    <message>
        <source>Reprint</source>
        <translation>Reimprimir</translation>
    </message>
    <message>
        <source>Student:</source>
        <translation>Alumno:</translation>
    </message>
    <message>
        <source>Student</source>
        <translation>Alumno</translation>
    </message>
    <message>
        <source>&amp;Preview &amp;&amp; Print</source>
        <translation>&amp;Ver e imprimir</translation>
    </message>
    <message>
        <source>Preview &amp; Print</source>
        <translation>Ver e imprimir</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Year: %1</source>
        <translation>Curso: %1</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Nivel: %1</translation>
    </message>
    <message>
        <source>There is no certificate to reprint</source>
        <translation>No hay ningún diploma para volver a imprimir</translation>
    </message>
    <message>
        <source>Update Certificate Printed Date</source>
        <translation>¿Guardar hoy como fecha de impresión de los diplomas?</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Guardar fecha</translation>
    </message>
    <message>
        <source>%1 student records updated!</source>
        <translation>¡Fichas de alumnos actualizadas: %1!</translation>
    </message>
</context>
<context>
    <name>ucMXGraph</name>
    <message>
        <source>2D Line</source>
        <translation>Línea 2D</translation>
    </message>
    <message>
        <source>2D Bar</source>
        <translation>Barras 2D</translation>
    </message>
    <message>
        <source>2D Comb</source>
        <translation>Mixta 2D</translation>
    </message>
    <message>
        <source>3D Line</source>
        <translation>Línea 3D</translation>
    </message>
    <message>
        <source>3D Bar</source>
        <translation>Barras 3D</translation>
    </message>
    <message>
        <source>3D Comb</source>
        <translation>Mixta 3D</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Multiplicación</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>Suma</translation>
    </message>
    <message>
        <source>Subtraction</source>
        <translation>Resta</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>División</translation>
    </message>
    <message>
        <source>Show/Hide multiplication graph</source>
        <translation>Mostrar u ocultar la gráfica de multiplicación</translation>
    </message>
    <message>
        <source>Show/Hide addition graph</source>
        <translation>Mostrar u ocultar la gráfica de suma</translation>
    </message>
    <message>
        <source>Show/Hide subtraction graph</source>
        <translation>Mostrar u ocultar la gráfica de resta</translation>
    </message>
    <message>
        <source>Show/Hide division graph</source>
        <translation>Mostrar u ocultar la gráfica de división</translation>
    </message>
    <message>
        <source>x Mult</source>
        <translation>x Mult.</translation>
    </message>
    <message>
        <source>+ Addn</source>
        <translation>+ Suma</translation>
    </message>
    <message>
        <source>- Subt</source>
        <translation>- Resta</translation>
    </message>
    <message>
        <source>/ Divn</source>
        <translation>/ Div.</translation>
    </message>
    <message>
        <source>Print Graph</source>
        <translation>Imprimir gráfica</translation>
    </message>
    <message>
        <source>Graph view</source>
        <translation>Vista de la gráfica</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Individual</source>
        <translation>Individual</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Ver:</translation>
    </message>
    <message>
        <source>Progress graph</source>
        <translation>Gráfica de progreso</translation>
    </message>
    <message>
        <source>No recordset was given to the graph.</source>
        <translation>La gráfica no ha recibido ningún conjunto de registros.</translation>
    </message>
    <message>
        <source>The recordset has no field &quot;%1&quot;.</source>
        <translation>El conjunto de registros no tiene el campo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The recordset holds %1 rows; the graph takes at most %2.</source>
        <translation>El conjunto de registros tiene %1 filas; la gráfica admite %2 como máximo.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntuación</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time (secs)</source>
        <translation>Tiempo (s)</translation>
    </message>
    <message>
        <source>Overall Progress - %1</source>
        <translation>Progreso general - %1</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Puntuaciones</translation>
    </message>
    <message>
        <source>Individual Progress - %1</source>
        <translation>Progreso por operación - %1</translation>
    </message>
    <message>
        <source>The printer could not start printing.</source>
        <translation>La impresora no ha podido empezar a imprimir.</translation>
    </message>
    <message>
        <source>The printer could not finish the page.</source>
        <translation>La impresora no ha podido terminar la página.</translation>
    </message>
</context>
</TS>
