-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, on a server e.g.
--   isql-fb -user SYSDBA -password '...' -i velmo.sql localhost:/var/lib/firebird/3.0/data/db.fdb
-- or on a database file opened by the embedded engine (as root or its owner):
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

-- Only for a velmo database on which Firebird's udf_replace.sql ran: that
-- script alters functions by name, whatever library they come from, and
-- turned velmo's ADDDAY, LTRIM, SUBSTR and others into Firebird's own, with
-- other answers. This gives each of them velmo's UDR form again, in place
-- (views, procedures and triggers keep working) and names it.

SET TERM ^ ;
CREATE OR ALTER PROCEDURE VM$REPAIR_FUNCTION (name VARCHAR(63), alteration VARCHAR(8191))
RETURNS (report VARCHAR(1000))
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM rdb$functions WHERE rdb$function_name = :name AND rdb$package_name IS NULL
        AND rdb$legacy_flag = 0 AND (rdb$entrypoint STARTING WITH 'udf_compat!' OR rdb$function_blr IS NOT NULL))) THEN
  BEGIN
    EXECUTE STATEMENT alteration;
    report = 'repaired ' || name || ': velmo''s again, in the UDR engine';
    SUSPEND;
  END
END^
SET TERM ; ^
COMMIT;
SET LIST ON;

SELECT report FROM VM$REPAIR_FUNCTION('ISLEAPYEAR',
  'ALTER FUNCTION isleapyear (P1 TIMESTAMP) RETURNS INTEGER
  EXTERNAL NAME ''velmo_udr!isleapyear'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('ADDYEAR',
  'ALTER FUNCTION addyear (P1 TIMESTAMP, P2 INTEGER) RETURNS TIMESTAMP
  EXTERNAL NAME ''velmo_udr!addyear'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('ADDMONTH',
  'ALTER FUNCTION addmonth (P1 TIMESTAMP, P2 INTEGER) RETURNS TIMESTAMP
  EXTERNAL NAME ''velmo_udr!addmonth'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('ADDWEEK',
  'ALTER FUNCTION addweek (P1 TIMESTAMP, P2 INTEGER) RETURNS TIMESTAMP
  EXTERNAL NAME ''velmo_udr!addweek'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('ADDDAY',
  'ALTER FUNCTION addday (P1 TIMESTAMP, P2 INTEGER) RETURNS TIMESTAMP
  EXTERNAL NAME ''velmo_udr!addday'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('ADDHOUR',
  'ALTER FUNCTION addhour (P1 TIMESTAMP, P2 INTEGER) RETURNS TIMESTAMP
  EXTERNAL NAME ''velmo_udr!addhour'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('ADDMINUTE',
  'ALTER FUNCTION addminute (P1 TIMESTAMP, P2 INTEGER) RETURNS TIMESTAMP
  EXTERNAL NAME ''velmo_udr!addminute'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('ADDSECOND',
  'ALTER FUNCTION addsecond (P1 TIMESTAMP, P2 INTEGER) RETURNS TIMESTAMP
  EXTERNAL NAME ''velmo_udr!addsecond'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('LTRIM',
  'ALTER FUNCTION ltrim (P1 VARCHAR(32765) CHARACTER SET ISO8859_1) RETURNS VARCHAR(32765) CHARACTER SET ISO8859_1
  EXTERNAL NAME ''velmo_udr!ltrim'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('RTRIM',
  'ALTER FUNCTION rtrim (P1 VARCHAR(32765) CHARACTER SET ISO8859_1) RETURNS VARCHAR(32765) CHARACTER SET ISO8859_1
  EXTERNAL NAME ''velmo_udr!rtrim'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('SUBSTR',
  'ALTER FUNCTION substr (P1 VARCHAR(32765) CHARACTER SET ISO8859_1, P2 VARCHAR(32765) CHARACTER SET ISO8859_1) RETURNS INTEGER
  EXTERNAL NAME ''velmo_udr!substr'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('SNVL',
  'ALTER FUNCTION snvl (P1 VARCHAR(32765) CHARACTER SET ISO8859_1, P2 VARCHAR(32765) CHARACTER SET ISO8859_1) RETURNS VARCHAR(32765) CHARACTER SET ISO8859_1
  EXTERNAL NAME ''velmo_udr!snvl'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('INVL',
  'ALTER FUNCTION invl (P1 INTEGER, P2 INTEGER) RETURNS INTEGER
  EXTERNAL NAME ''velmo_udr!invl'' ENGINE UDR');
COMMIT;
SELECT report FROM VM$REPAIR_FUNCTION('DNVL',
  'ALTER FUNCTION dnvl (P1 DOUBLE PRECISION, P2 DOUBLE PRECISION) RETURNS DOUBLE PRECISION
  EXTERNAL NAME ''velmo_udr!dnvl'' ENGINE UDR');
COMMIT;

DROP PROCEDURE VM$REPAIR_FUNCTION;
COMMIT;
COMMIT;
