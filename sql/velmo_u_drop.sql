-- Generated from velmo's catalogue of entry points; do not edit by hand.
-- Run with isql-fb on the target database, on a server e.g.
--   isql-fb -user SYSDBA -password '...' -i velmo.sql localhost:/var/lib/firebird/3.0/data/db.fdb
-- or on a database file opened by the embedded engine (as root or its owner):
--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb
SET SQL DIALECT 3;

SET TERM ^ ;
CREATE OR ALTER PROCEDURE VM$DROP_FUNCTION (name VARCHAR(63))
RETURNS (report VARCHAR(1000))
AS
DECLARE users VARCHAR(1000);
DECLARE user_count INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM rdb$functions WHERE rdb$function_name = :name AND rdb$package_name IS NULL)) THEN
    EXIT;
  SELECT LIST(DISTINCT u, ', '), COUNT(DISTINCT u) FROM (SELECT COALESCE(
      (SELECT FIRST 1 TRIM(f.rdb$relation_name) FROM rdb$relation_fields f
         WHERE d.rdb$dependent_type IN (3, 9) AND f.rdb$field_source = d.rdb$dependent_name),
      TRIM(d.rdb$dependent_name)) AS u
    FROM rdb$dependencies d WHERE d.rdb$depended_on_name = :name AND d.rdb$depended_on_type = 15
      AND d.rdb$package_name IS NULL)
    INTO users, user_count;
  IF (users IS NULL) THEN
    EXECUTE STATEMENT 'DROP EXTERNAL FUNCTION "' || name || '"';
  ELSE
  BEGIN
    report = 'NOT DROPPED: ' || name || ' is used by ' || users;
    SUSPEND;
  END
END^
SET TERM ; ^
COMMIT;
SET LIST ON;

SELECT report FROM VM$DROP_FUNCTION('U_CHARACTER');
SELECT report FROM VM$DROP_FUNCTION('U_ORD');
SELECT report FROM VM$DROP_FUNCTION('U_STROFCHAR');
SELECT report FROM VM$DROP_FUNCTION('U_STRREPEAT');
SELECT report FROM VM$DROP_FUNCTION('U_STRINGLENGTH');
SELECT report FROM VM$DROP_FUNCTION('U_LEFT');
SELECT report FROM VM$DROP_FUNCTION('U_RIGHT');
SELECT report FROM VM$DROP_FUNCTION('U_MID');
SELECT report FROM VM$DROP_FUNCTION('U_MID1');
SELECT report FROM VM$DROP_FUNCTION('U_STRCOPY');
SELECT report FROM VM$DROP_FUNCTION('U_STRSTUFF');
SELECT report FROM VM$DROP_FUNCTION('U_STRRM');
SELECT report FROM VM$DROP_FUNCTION('U_LTRIM');
SELECT report FROM VM$DROP_FUNCTION('U_RTRIM');
SELECT report FROM VM$DROP_FUNCTION('U_LRTRIM');
SELECT report FROM VM$DROP_FUNCTION('U_STRIPSTRING');
SELECT report FROM VM$DROP_FUNCTION('U_STRIPSTRINGHOLD');
SELECT report FROM VM$DROP_FUNCTION('U_PADLEFT');
SELECT report FROM VM$DROP_FUNCTION('U_R_PADLEFT');
SELECT report FROM VM$DROP_FUNCTION('U_PADRIGHT');
SELECT report FROM VM$DROP_FUNCTION('U_R_PADRIGHT');
SELECT report FROM VM$DROP_FUNCTION('U_PADCENTER');
SELECT report FROM VM$DROP_FUNCTION('U_CDOWLONGLANG');
SELECT report FROM VM$DROP_FUNCTION('U_CDOWSHORTLANG');
SELECT report FROM VM$DROP_FUNCTION('U_CMONTHLONGLANG');
SELECT report FROM VM$DROP_FUNCTION('U_CMONTHSHORTLANG');
SELECT report FROM VM$DROP_FUNCTION('U_SUBSTR');
SELECT report FROM VM$DROP_FUNCTION('U_SUBSTRNULL');
SELECT report FROM VM$DROP_FUNCTION('U_STRSUB');
SELECT report FROM VM$DROP_FUNCTION('U_STRSUBNULL');
SELECT report FROM VM$DROP_FUNCTION('U_STRPOS');
SELECT report FROM VM$DROP_FUNCTION('U_STRINGCOUNT');
SELECT report FROM VM$DROP_FUNCTION('U_REPLACE');
SELECT report FROM VM$DROP_FUNCTION('U_WORDCOUNT');
SELECT report FROM VM$DROP_FUNCTION('U_WORDNUM');
COMMIT;
DROP PROCEDURE VM$DROP_FUNCTION;
COMMIT;
