<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The screen texts are written in English: this catalogue makes the language selectable
     and gives the texts of the keys that are not shown as they are written. -->
<TS version="2.1" language="en_GB" sourcelanguage="en_GB">
<context>
    <name>QObject</name>
    <message>
        <source>VRMS_</source>
        <translation>VRMS</translation>
    </message>
    <message>
        <source>ARMS_</source>
        <translation>ARMS</translation>
    </message>
</context>
</TS>
