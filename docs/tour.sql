-- A short tour of velmo: one question per family, answered as a table.
-- Run with isql-fb on a database where velmo.sql has been applied:
--   isql-fb -ch UTF8 -user SYSDBA -password '…' -i tour.sql localhost:/path/to/db.fdb
SET HEADING ON;
SET WIDTH question 60;
SET WIDTH answer 100;
SELECT CAST(q AS VARCHAR(60)) AS question, CAST(a AS VARCHAR(100)) AS answer FROM (
  SELECT 'Which velmo is this?' AS q, version() AS a FROM rdb$database
  UNION ALL SELECT 'One month after 31 January 2009', CAST(CAST(addmonth(TIMESTAMP '2009-01-31 10:00:00', 1) AS DATE) AS VARCHAR(100)) FROM rdb$database
  UNION ALL SELECT 'Year numbers from 15 June 1970 to 14 June 2009', CAST(ageinyears(TIMESTAMP '1970-06-15 00:00:00', TIMESTAMP '2009-06-14 00:00:00') AS VARCHAR(100)) FROM rdb$database
  UNION ALL SELECT '... and the full years between them', CAST(ageinyears(b, e) - IIF(addyear(b, ageinyears(b, e)) > e, 1, 0) AS VARCHAR(100)) FROM (SELECT TIMESTAMP '1970-06-15 00:00:00' AS b, TIMESTAMP '2009-06-14 00:00:00' AS e FROM rdb$database)
  UNION ALL SELECT 'Easter Sunday, Ascension and Whit Monday of 2027', CAST(CAST(osterdatum(2027) AS DATE) AS VARCHAR(10)) || ', ' || CAST(CAST(himmelfahrt(2027) AS DATE) AS VARCHAR(10)) || ', ' || CAST(CAST(pfingstmontag(2027) AS DATE) AS VARCHAR(10)) FROM rdb$database
  UNION ALL SELECT '24 December 2026 as German text', gformatd('dddd, d. mmmm yyyy', TIMESTAMP '2026-12-24 10:00:00') FROM rdb$database
  UNION ALL SELECT 'ISO week of 3 January 2010', CAST(kalenderwoche(TIMESTAMP '2010-01-03 12:00:00') AS VARCHAR(100)) FROM rdb$database
  UNION ALL SELECT 'Monday of ISO week 1 of 2009', CAST(CAST(firstdaykw(1, 2009) AS DATE) AS VARCHAR(100)) FROM rdb$database
  UNION ALL SELECT 'March in German, Sunday in French', cmonthlonglang(TIMESTAMP '2009-03-01 00:00:00', 'de') || ', ' || cdowlonglang(TIMESTAMP '2009-03-01 00:00:00', 'fr') FROM rdb$database
  UNION ALL SELECT '2.675 rounded half away from zero to 2 places', CAST(CAST(zahlrunden(2.675, 2) AS DECIMAL(9, 2)) AS VARCHAR(100)) FROM rdb$database
  UNION ALL SELECT '1234567.891 as fixed-point text', fixedpointlang(1234567.891, 2, ',', '.') FROM rdb$database
  UNION ALL SELECT '42 in words: English, German, French', numinwords(42, 0, 'uk') || ' / ' || numinwords(42, 0, 'de') || ' / ' || numinwords(42, 0, 'fr') FROM rdb$database
  UNION ALL SELECT 'GTIN-13 of 400638133393 with its check digit', gtin13('400638133393') FROM rdb$database
  UNION ALL SELECT 'ISBN-13 with check digit, hyphens by one fixed pattern', isbn13('978-3-16-148410') FROM rdb$database
  UNION ALL SELECT 'Code 39 text of HELLO WORLD with its check character', code39('HELLO WORLD') FROM rdb$database
  UNION ALL SELECT 'Cross sum of 1234567', CAST(crosssum(1234567) AS VARCHAR(100)) FROM rdb$database
  UNION ALL SELECT 'Upper case of straße, Latin-1', vm_upper('straße') FROM rdb$database
  UNION ALL SELECT '7 padded to three digits', padleft('7', '0', 3) FROM rdb$database
  UNION ALL SELECT 'German phonetic code of Müller and Mueller', gsoundex('Müller') || ' = ' || gsoundex('Mueller') FROM rdb$database
  UNION ALL SELECT 'Word 2 (from 0) of "the quick brown fox"', findnthword('the quick brown fox', 2) FROM rdb$database
  UNION ALL SELECT '1999 in Roman numerals, 255 in hex and in base 33', arabic2roman(1999) || ', ' || inttohex(255, 4) || ', ' || convertto33(255) FROM rdb$database
  UNION ALL SELECT '26.2 miles in kilometres', CAST(CAST(mile2km(26.2) AS DECIMAL(9, 3)) AS VARCHAR(100)) FROM rdb$database
  UNION ALL SELECT '10:45 in industrial hours, 7.75 hours as a time', CAST(CAST(time2indtime(TIMESTAMP '2009-02-28 10:45:00') AS DECIMAL(9, 2)) AS VARCHAR(100)) || ', ' || CAST(indtime2time(7.75) AS VARCHAR(100)) FROM rdb$database
  UNION ALL SELECT 'MD5 of "velmo"', encryptmd5('velmo') FROM rdb$database
  UNION ALL SELECT 'A three-line blob: its line count and line 2', CAST(bloblinecount(b) AS VARCHAR(10)) || ', ' || blobline(b, 2) FROM (SELECT CAST('first' || ASCII_CHAR(10) || 'second' || ASCII_CHAR(10) || 'third' AS BLOB SUB_TYPE TEXT) AS b FROM rdb$database)
  UNION ALL SELECT 'NULL replaced, then a choice by operator', snvl(CAST(NULL AS VARCHAR(10)), 'nothing') || ', ' || aif('10', 'n>', '9', 'bigger', 'smaller') FROM rdb$database
) AS tour;
-- One new UUID and the moment read back from that same value: a derived
-- table's column would call the generator again at every use.
SET TERM ^;
EXECUTE BLOCK RETURNS (question VARCHAR(60), answer VARCHAR(100)) AS
  DECLARE u VARCHAR(36);
BEGIN
  u = uuid1mac();
  question = 'A new version 1 UUID'; answer = u; SUSPEND;
  question = '... and the moment it was made'; answer = uuid1timestamp(u); SUSPEND;
END^
SET TERM ;^
