<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ConformPointsDlgClass</name>
    <message>
        <source>ConformPointsDlg</source>
        <translation>ConformPointsDlg</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Your points have been used up, whether to recharge?</source>
        <translation>Your points have been used up, whether to recharge?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Recharge</source>
        <translation>Recharge</translation>
    </message>
</context>
<context>
    <name>Vornelle</name>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>The server is abnormal,please contact the administrator</translation>
    </message>
</context>
<context>
    <name>WConformDlgClass</name>
    <message>
        <source>Conform</source>
        <translation>Conform</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Do you want to load this template? Unsaved conversations will be lost</source>
        <translation>Do you want to load this template? Unsaved conversations will be lost</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>Sure</translation>
    </message>
</context>
<context>
    <name>WConformWidgetClass</name>
    <message>
        <source>WConformWidget</source>
        <translation>WConformWidget</translation>
    </message>
    <message>
        <source>delete confirmation</source>
        <translation>delete confirmation</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>Sure</translation>
    </message>
</context>
<context>
    <name>WNavbarButton</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>All Functions</source>
        <translation>All Functions</translation>
    </message>
    <message>
        <source>AI Setting</source>
        <translation>AI Setting</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>Refer &amp; Earn</source>
        <translation>Refer &amp; Earn</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Point Details</source>
        <translation>Point Details</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Sound Source</source>
        <translation>Sound Source</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Voice Library</source>
        <translation>Voice Library</translation>
    </message>
    <message>
        <source>My Voice</source>
        <translation>My Voice</translation>
    </message>
    <message>
        <source>Translation History</source>
        <translation>Translation History</translation>
    </message>
    <message>
        <source>Speech Synthesis</source>
        <translation>Speech Synthesis</translation>
    </message>
</context>
<context>
    <name>WPageCtlWidgetClass</name>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>entries of 430</source>
        <translation>entries of 430</translation>
    </message>
    <message>
        <source>entries of %1</source>
        <translation>entries of %1</translation>
    </message>
</context>
</TS>