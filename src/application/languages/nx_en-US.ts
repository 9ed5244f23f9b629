<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The screen texts are written in English: this catalogue translates nothing and
     makes the language selectable. -->
<TS version="2.1" language="en_US" sourcelanguage="en_GB">
</TS>
