#!/usr/bin/perl
# Sends every call of calls.json through DBD::Firebird and node-firebird with
# ? parameters, in both editions, over a UTF8 connection, and compares each
# answer with the same call from isql-fb with literals. Also runs the README's
# DBD::Firebird example for the UDF edition word for word.
# Usage: compare.pl CALLS_JSON NODE_SCRIPT README; the environment gives
# VELMO_CLIENT_HOST, VELMO_CLIENT_PORT, VELMO_CLIENT_DB, ISC_USER, ISC_PASSWORD,
# VELMO_NODE_MODULES.
use strict;
use warnings;
use utf8;
use DBI;
use JSON::PP;
use B;
use File::Temp qw(tempfile);
use Encode qw(encode decode);
binmode STDOUT, ':encoding(UTF-8)';
binmode STDERR, ':encoding(UTF-8)';

my ($calls_file, $node_script, $readme) = @ARGV;
my $json = JSON::PP->new->utf8->canonical;
my $table = do { local $/; open my $f, '<', $calls_file or die "$calls_file: $!"; $json->decode(<$f>) };
my ($host, $port, $path) = @ENV{qw(VELMO_CLIENT_HOST VELMO_CLIENT_PORT VELMO_CLIENT_DB)};
my $failures = 0;
sub fail { print "FAIL: $_[0]\n"; $failures++ }

# Every answer travels as text: the harness casts each call's result, so the
# drivers' own formats for doubles and timestamps do not count.
my $result_text = 'VARCHAR(8191)';
sub udr_form { (my $s = shift) =~ s/\b(?:vm_)?([a-z][a-z0-9_]*)\(/'VELMO.' . uc($1) . '('/ge; $s }
sub blob_value { my $b = $table->{blobs}{$_[0]}; $b->{unit} x $b->{times} }
sub arg_value {
  my $a = shift;
  return $a unless ref $a;
  return $a->{double} if exists $a->{double};
  return $a->{timestamp} if exists $a->{timestamp};
  return $a->{repeat} x $a->{times} if exists $a->{repeat};
  return blob_value($a->{blob}) if exists $a->{blob};
  return undef;
}
# JSON numbers are integers, JSON strings texts.
sub is_integer { my $a = shift; !ref $a && (B::svref_2object(\$a)->FLAGS & B::SVp_IOK) }
sub is_text { my $a = shift; !ref $a && !is_integer($a) || ref $a && (exists $a->{repeat} || ($a->{null} // '') eq 'text') }
sub literal {
  my $a = shift;
  return $a if is_integer($a);
  if (!ref $a || exists $a->{repeat}) { (my $s = arg_value($a)) =~ s/'/''/g; return "'$s'" }
  return "CAST($a->{double} AS DOUBLE PRECISION)" if exists $a->{double};
  return "TIMESTAMP '$a->{timestamp}'" if exists $a->{timestamp};
  return "(SELECT b FROM client_blobs WHERE name = '$a->{blob}')" if exists $a->{blob};
  return 'NULL';
}
# The statement of a call: each ? replaced by what $bind gives for its argument.
sub statement {
  my ($sql, $args, $bind) = @_;
  my $i = 0;
  $sql =~ s/\?/$bind->($args->[$i++])/ge;
  "SELECT CAST(($sql) AS $result_text) FROM rdb\$database";
}
# An error as its message lines, whatever the driver's layout: isql's lines
# without its "After line" note, DBD's without its method and SQLCODE text.
sub error_text {
  my $e = shift // '';
  $e =~ s/^Statement failed, SQLSTATE = \w+\n//;
  $e =~ s/^DBD::Firebird::\w+ \w+ failed: //;
  $e =~ s/\s+at \S+ line \d+\.?\s*$//;
  my @lines = grep { length && !/^After line \d+ in file/ } map { s/^\s*-?//r =~ s/\s+$//r } split /\n|, (?=[A-Za-z-])/, $e;
  'ERROR: ' . join(' / ', @lines);
}
# A driver's error matches when it carries isql's message lines in order
# (drivers add lines of their own, such as "Dynamic SQL Error", and capitalise).
sub same_answer {
  my ($got, $want) = @_;
  return $got eq $want unless $got =~ /^ERROR: / && $want =~ /^ERROR: /;
  my @have = split m{ / }, lc($got =~ s/^ERROR: //r);
  for my $line (split m{ / }, lc($want =~ s/^ERROR: //r)) {
    shift @have while @have && $have[0] ne $line;
    return 0 unless @have;
    shift @have;
  }
  1;
}
sub answer { defined $_[0] ? "[$_[0]]" : 'NULL' }

my @cases;
for my $edition (qw(udf udr)) {
  for my $call (@{ $table->{calls} }) {
    my $sql = $edition eq 'udr' ? udr_form($call->{sql}) : $call->{sql};
    push @cases, { %$call, edition => $edition, sql => $sql };
  }
}

# isql-fb with literals, from a file: piping would lose the non-ASCII bytes without a UTF-8 locale.
my ($fh, $script) = tempfile(SUFFIX => '.sql', UNLINK => 1);
binmode $fh, ':encoding(UTF-8)';
print $fh "SET HEADING OFF;\nCREATE TABLE client_blobs (name VARCHAR(10) PRIMARY KEY, b BLOB SUB_TYPE TEXT);\n";
print $fh "CREATE TABLE client_args (name VARCHAR(10) PRIMARY KEY, b BLOB SUB_TYPE TEXT);\nCOMMIT;\n";
# Each blob built in chunks of about 8000 bytes: a statement holds at most 64 KB.
while (my ($name, $b) = each %{ $table->{blobs} }) {
  my $per_chunk = int(8000 / length(encode('UTF-8', $b->{unit})));
  my $chunk = ($b->{unit} x $per_chunk) =~ s/'/''/gr;
  my $rest = ($b->{unit} x ($b->{times} % $per_chunk)) =~ s/'/''/gr;
  my $chunks = int($b->{times} / $per_chunk);
  print $fh "SET TERM ^;\nEXECUTE BLOCK AS DECLARE b BLOB SUB_TYPE TEXT = ''; DECLARE i INTEGER = 0; BEGIN\n",
    "WHILE (i < $chunks) DO BEGIN b = b || '$chunk'; i = i + 1; END\n",
    "INSERT INTO client_blobs VALUES ('$name', :b || '$rest'); END^\nSET TERM ;^\nCOMMIT;\n";
}
for my $i (0 .. $#cases) {
  my $c = $cases[$i];
  print $fh "SELECT '\@\@$i' FROM rdb\$database;\n";
  my $q = statement($c->{sql}, $c->{args}, \&literal);
  $q =~ s/^SELECT (CAST\(.*\)) FROM/SELECT IIF($1 IS NULL, '<null>', '<<' || $1 || '>>') FROM/;
  print $fh "$q;\n";
}
close $fh;
my $isql = decode('UTF-8', scalar `LC_ALL=C.UTF-8 isql-fb -q -m -ch UTF8 -i '$script' '$host/$port:$path' 2>&1`);
my %isql;
for my $part (split /^\s*\@\@(?=\d+\s*$)/m, $isql) {
  my ($i, $rest) = $part =~ /^(\d+)\s*\n(.*)$/s or next;
  if ($rest =~ /Statement failed/) { $isql{$i} = error_text($rest =~ s/^\s+//r =~ s/\s+$//r) }
  elsif ($rest =~ /^\s*<null>\s*$/) { $isql{$i} = 'NULL' }
  elsif ($rest =~ /<<(.*)>>/s) { $isql{$i} = "[$1]" }
  else { $isql{$i} = "unreadable isql output: $rest" }
}
for my $i (0 .. $#cases) {
  next unless exists $cases[$i]{isql};
  same_answer($isql{$i}, $cases[$i]{isql}) or fail("isql $cases[$i]{edition} $cases[$i]{sql}: $isql{$i}, not $cases[$i]{isql}");
  $isql{$i} = $cases[$i]{drivers} if exists $cases[$i]{drivers};
}
@cases == keys %isql or fail(scalar(keys %isql) . " isql answers for " . scalar(@cases) . " calls:\n$isql");

# DBD::Firebird binds a ? by the type the server describes; the UDF edition's
# text arguments need the README's CAST (and its example is run below).
my $dbh = DBI->connect("dbi:Firebird:db=$host/$port:$path;ib_charset=UTF8", $ENV{ISC_USER}, $ENV{ISC_PASSWORD},
                       { RaiseError => 1, PrintError => 0, AutoCommit => 1, ib_enable_utf8 => 1 })
  or die "DBD::Firebird could not connect: $DBI::errstr";
sub dbd_call {
  my ($sql, @values) = @_;
  my $got = eval {
    my $sth = $dbh->prepare($sql);
    $sth->execute(@values);
    my ($v) = $sth->fetchrow_array;
    $sth->finish;
    answer($v);
  };
  $got // error_text($@);
}
# It refuses a blob ? in a query ("BLOB as an input param for SELECT is not
# allowed"): the blob goes into a table through a ? of an INSERT first.
my $insert = $dbh->prepare('INSERT INTO client_args (name, b) VALUES (?, ?)');
$insert->execute($_, blob_value($_)) for sort keys %{ $table->{blobs} };
for my $i (0 .. $#cases) {
  my $c = $cases[$i];
  my $bind = sub {
    my $a = shift;
    return "(SELECT b FROM client_args WHERE name = '$a->{blob}')" if ref $a && exists $a->{blob};
    return "CAST(? AS $result_text)" if $c->{edition} eq 'udf' && is_text($a);
    # Firebird describes a packaged function's ? as NOT NULL, and the driver
    # then refuses undef ("You have not provided a value for non-nullable parameter").
    return 'CAST(? AS ' . ($a->{null} eq 'text' ? $result_text : 'INTEGER') . ')' if ref $a && exists $a->{null};
    '?';
  };
  my @values = map { arg_value($_) } grep { !(ref $_ && exists $_->{blob}) } @{ $c->{args} };
  my $got = dbd_call(statement($c->{sql}, $c->{args}, $bind), @values);
  same_answer($got, $isql{$i}) or fail("DBD::Firebird $c->{edition} $c->{sql}: $got, isql $isql{$i}");
}

# The README's example, as written there, and the bare ? it warns about.
my ($example) = do { local $/; open my $f, '<:encoding(UTF-8)', $readme or die; <$f> } =~ /```perl\n(.*?)```/s
  or fail('the README has no DBD::Firebird example');
if ($example) {
  my $run = eval "sub { my (\$dbh) = \@_; $example }" or die $@;
  my @printed = do { my $out = ''; open my $to, '>', \$out; my $old = select $to; $run->($dbh); select $old; split /\n/, $out };
  my ($wanted) = $example =~ /#\s*prints\s+(\S+)/ or fail('the README example says not what it prints');
  "@printed" eq $wanted or fail("the README's DBD::Firebird example printed '@printed', not '$wanted'");
  my $bare = dbd_call(q{SELECT stringcount(?, ?) FROM rdb$database}, 'banana', 'an');
  $bare eq '[0]' or fail("DBD::Firebird's bare ? now gives stringcount $bare: the README's warning is out of date");
}
$dbh->disconnect;

# node-firebird: the same calls with bare ? in both editions, its answers one JSON line each.
my @node_calls = map { { sql => statement($_->{sql}, $_->{args}, sub { '?' }), args => $_->{args} } } @cases;
my ($nfh, $node_input) = tempfile(SUFFIX => '.json', UNLINK => 1);
print $nfh $json->encode({ blobs => $table->{blobs}, calls => \@node_calls });
close $nfh;
my @node = map { s/\n$//r }
  `TZ=UTC NODE_PATH='$ENV{VELMO_NODE_MODULES}' node '$node_script' '$node_input'`;
$? == 0 && @node == @cases or fail("node-firebird gave " . scalar(@node) . " answers for " . scalar(@cases) . " calls (exit $?)");
for my $i (0 .. $#cases) {
  last if $i >= @node;
  my $r = $json->decode($node[$i]);
  my $got = exists $r->{error} ? error_text($r->{error}) : answer($r->{value});
  same_answer($got, $isql{$i}) or fail("node-firebird $cases[$i]{edition} $cases[$i]{sql}: $got, isql $isql{$i}");
}

print $failures ? "$failures answers differ\n" : "ok: " . scalar(@cases) . " calls, both editions, both drivers answered as isql-fb\n";
exit($failures ? 1 : 0);
